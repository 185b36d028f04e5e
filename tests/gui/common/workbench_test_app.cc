// The workbench's own application object, which keeps the list of documents
// that the document tests need.

#include "gui/zelvon.h"
#include "gui_test_app.h"

wxApp *CreateTestApplication() { return new zlwApplication; }
