#pragma once
// Helpers for tests that drive real windows: they keep the calling thread's
// messages flowing while waiting for something to happen.
#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches every pending message of the calling thread.
void PumpPendingMessages();

// Pumps messages until `done` returns true or `timeoutMs` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Pumps messages for `ms` milliseconds.
void PumpFor(DWORD ms);

}  // namespace testsupport
