// Writes the golden games and records every golden case's output from the
// programs of this build (see golden_cases.h). Run by hand, never by ctest:
//   golden-record
// overwrites tests/data/golden/games and tests/data/golden/out.

#include <cstdio>
#include <fstream>
#include <iostream>

#include <sys/stat.h>

#include "../common/run_program.h"
#include "golden_cases.h"

namespace {

// A failed open leaves the stream in a failed state, so the one test after the insertion catches
// it too. Binary mode keeps the bytes as given, which a byte-for-byte comparison needs.
void Write(const std::string &path, const std::string &text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
}

} // namespace

int main() {
  const std::string dir = Golden::Directory();
  // Parents come before children because mkdir makes one level at a time. Its result is ignored,
  // so directories that exist already do no harm.
  for (const std::string sub :
       {"", "/games", "/out", "/out/lcp", "/out/lp", "/out/enummixed", "/out/enumpure"}) {
    mkdir((dir + sub).c_str(), 0755);
  }
  const std::vector<Golden::Input> inputs = Golden::Inputs();
  for (const Golden::Input &input : inputs) {
    Write(dir + "/games/" + input.name, input.text);
  }
  // The games must all be on disk by now: each case reads its input back from there, as
  // golden_test does.
  for (const Golden::Case &c : Golden::Cases(inputs)) {
    std::vector<std::string> args{"-q"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = CliTest::RunProgram(CliTest::ToolPath(c.program), args,
                                         Golden::ReadFile(dir + "/games/" + c.input));
    if (run.timedOut || run.signal != 0) {
      std::cerr << c.output << ": " << run << "\n";
      return 1;
    }
    const std::string stem = dir + "/out/" + c.output;
    Write(stem + ".out", run.out);
    // A .err or .status file exists only for non-empty errors or a non-zero status, and
    // golden_test takes absence as "" and 0. One left from an earlier recording would be compared
    // as if it were current.
    std::remove((stem + ".err").c_str());
    std::remove((stem + ".status").c_str());
    if (!run.err.empty()) {
      Write(stem + ".err", run.err);
    }
    if (run.status != 0) {
      Write(stem + ".status", std::to_string(run.status) + "\n");
    }
    std::cout << c.output << "\n";
  }
  return 0;
}
