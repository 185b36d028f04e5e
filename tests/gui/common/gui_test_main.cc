// GoogleTest main for the workbench tests: initialises the toolkit with a
// plain application object (no windows of its own), then runs the tests on
// the main thread, which the toolkit's event loop also uses. Listing the
// tests needs no display.

#include <cstring>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "gui_test_app.h"

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
      return RUN_ALL_TESTS();
    }
  }
  wxApp::SetInstance(CreateTestApplication());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    return 1;
  }
  const int status = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return status;
}
