#pragma once
// Whether the test runs on an emulated processor. The 32-bit runners go through
// qemu-i386 where the kernel runs no 32-bit code; there Wine's figures for the
// process's memory are qemu's own, which grows as it translates code, so checks
// that measure the process's memory cannot hold.
#include <windows.h>

#include <string>

namespace testsupport {

// The emulator, as the emulated Wine loader names it in TARNWICK_EMULATION
// ("qemu-i386 version 10.0.2 ..."), or empty on a real processor.
inline std::string Emulator() {
  char name[256] = {};
  const DWORD length = GetEnvironmentVariableA("TARNWICK_EMULATION", name, sizeof name);
  return length > 0 && length < sizeof name ? std::string(name, length) : std::string();
}

}  // namespace testsupport
