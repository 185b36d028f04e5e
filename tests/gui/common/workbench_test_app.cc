// The workbench's own application object for the document and window
// tests: it keeps the list of documents, but runs none of the program's
// start-up (no splash, no window, no command line), and its configuration
// store is a file of the test process's own, removed when the process ends.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "gui/zelvon.h"
#include "gui_test_app.h"

namespace {

class zlwTestApplication : public zlwApplication {
public:
  zlwTestApplication() {
    static const std::string config = "/tmp/zelvon-test-config-" + std::to_string(getpid());
    std::atexit([] { std::remove(config.c_str()); });
    SetConfigFile(config);
  }
  bool OnInit() override { return true; }
};

} // namespace

wxApp *CreateTestApplication() { return new zlwTestApplication; }
