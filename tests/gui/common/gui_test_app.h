// The application object of a workbench test program: each test library
// defines CreateTestApplication (a plain wxApp, or the workbench's own
// application class where documents need it).

#ifndef ZELVON_TESTS_GUI_TEST_APP_H
#define ZELVON_TESTS_GUI_TEST_APP_H

#include <wx/app.h>

wxApp *CreateTestApplication();

#endif // ZELVON_TESTS_GUI_TEST_APP_H
