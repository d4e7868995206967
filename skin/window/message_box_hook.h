#pragma once
// Skinned message boxes: a system message box restyled by a thread CBT hook while the
// system creates it.
#include <windows.h>

namespace skin {

// Shows a system message box owned by `owner` and skinned. Returns the system's
// result minus one (0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore, 5 Yes, 6 No), or -1
// when no box could be shown. Blocks until the box is closed; the hook it installs is
// gone when it returns.
int ShowSkinnedMessageBox(HWND owner, const char* text, UINT style, const char* title);

// Installs the calling thread's message box hook (the one the next box is skinned by).
void InstallMessageBoxHook();
// Removes that hook if it is still installed; the box removes it at its first
// activation, the installing call at the latest.
void RemoveMessageBoxHook();
// Whether the calling thread has a message box hook installed.
bool MessageBoxHookInstalled();

LRESULT CALLBACK MessageBoxHookProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace skin
