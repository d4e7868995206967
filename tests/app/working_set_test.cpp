#include <windows.h>
#include <psapi.h>

#include <string>
#include <vector>

#include "app/working_set.h"
#include "doctest.h"
#include "tests/support/emulation.h"

TEST_CASE("trimming the working set runs in-process and writes nothing to the Windows directory") {
  char windowsDirectory[MAX_PATH] = {};
  GetWindowsDirectoryA(windowsDirectory, MAX_PATH);
  const std::string utility = std::string(windowsDirectory) + "\\empty.exe";
  const bool existedBefore = GetFileAttributesA(utility.c_str()) != INVALID_FILE_ATTRIBUTES;

  // Touch some memory so there is something to hand back.
  std::vector<char> pages(8 << 20, 1);
  const std::string emulator = testsupport::Emulator();
  PROCESS_MEMORY_COUNTERS before{};
  GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before));

  CHECK(app::TrimWorkingSet());
  CHECK(app::TrimWorkingSet());  // every deactivation trims again

  PROCESS_MEMORY_COUNTERS after{};
  GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after));
  if (emulator.empty()) {
    CHECK(after.WorkingSetSize <= before.WorkingSetSize);
  } else {
    MESSAGE("working set not compared under " << emulator
                                               << ": the figure is the emulator's, which grows as it translates code");
  }
  CHECK((GetFileAttributesA(utility.c_str()) != INVALID_FILE_ATTRIBUTES) == existedBefore);
  CHECK(pages[pages.size() - 1] == 1);  // the memory itself is untouched
}
