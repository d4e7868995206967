#pragma once
#include <windows.h>

namespace ui {

struct WindowClassArgs {
  const char* name;
  WNDPROC windowProc;
  UINT style = 0;
  int windowExtraBytes = 0;
  HBRUSH background = nullptr;
};

// Registers a window class of this module with the arrow cursor, once per process;
// true when the class exists afterwards.
bool RegisterWindowClassOnce(const WindowClassArgs& args);

}  // namespace ui
