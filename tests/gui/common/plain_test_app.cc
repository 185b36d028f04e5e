// A plain application object for tests of widget layers that need no
// document.

#include "gui_test_app.h"

wxApp *CreateTestApplication() { return new wxApp; }
