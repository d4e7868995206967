#pragma once
// Lets a test run part of itself in a second process: a test file registers a
// named child routine, and the runner started as "<exe> --child <name> args..."
// runs that routine instead of the tests and exits with its result.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/scoped_handles.h"

namespace testsupport {

using ChildMain = int (*)(const std::vector<std::string>& args);

struct ChildRegistration {
  ChildRegistration(const char* name, ChildMain main);
};

// Runs the registered child named by argv; returns its exit code (2 when unknown).
int RunChild(int argc, char** argv);

// Starts this executable as the child `name` in `workingDirectory`.
ui::UniqueHandle StartChild(const std::string& name, const std::vector<std::string>& args,
                            const std::string& workingDirectory);

// A fresh, empty directory under the temporary folder, removed with its files.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

}  // namespace testsupport
