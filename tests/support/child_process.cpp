#include "tests/support/child_process.h"
#include "text/wide_text.h"

#include <map>

namespace testsupport {
namespace {

// A function-local static is built on first use, so registrations made by static objects in other
// source files work whatever order those are initialised in.
std::map<std::string, ChildMain>& Children() {
  static std::map<std::string, ChildMain> children;
  return children;
}

}  // namespace

ChildRegistration::ChildRegistration(const char* name, ChildMain main) { Children()[name] = main; }

// argv[2] is the name and the routine gets what follows it; with nothing after the name it gets an
// empty list.
int RunChild(int argc, char** argv) {
  if (argc < 3) return 2;
  const auto found = Children().find(argv[2]);
  if (found == Children().end()) return 2;
  return found->second(std::vector<std::string>(argv + 3, argv + argc));
}

ui::UniqueHandle StartChild(const std::string& name, const std::vector<std::string>& args,
                            const std::string& workingDirectory) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command = "\"" + std::string(exe) + "\" --child " + name;
  for (const std::string& arg : args) command += " \"" + arg + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workingDirectory.c_str(), &startup, &process)) {
    return {};
  }
  // Only the process handle goes to the caller, who can wait on it and read the exit code.
  CloseHandle(process.hThread);
  return ui::UniqueHandle(process.hProcess);
}

TempDirectory::TempDirectory() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  static LONG counter = 0;
  // The process id separates concurrent test processes, the counter separates directories within
  // one.
  path_ = std::string(base) + "tarnwick-test-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(InterlockedIncrement(&counter));
  CreateDirectoryA(path_.c_str(), nullptr);
}

// Wide calls: a test may leave a file whose name the system's code page cannot spell.
TempDirectory::~TempDirectory() {
  const std::wstring path = text::WideFromGbk(path_);
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((path + L"\\" + entry.cFileName).c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace testsupport
