// The entry point of the workbench: the toolkit's main loop over the one
// application object. wxGetApp() is defined with the application class.

#include <wx/app.h>

#include "gui/zelvon.h"

int main(int argc, char **argv) {
  wxApp::SetInstance(new zlwApplication);
  return wxEntry(argc, argv);
}
