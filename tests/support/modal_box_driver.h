#pragma once
// Drives a message box shown on the calling thread: the routine that shows the box
// blocks in the box's modal loop, so the test's steps run from that loop, on the
// box's own thread, once the box is on screen.
#include <windows.h>

#include <functional>

namespace testsupport {

// Calls `show` (which opens a message box and returns its result) and, once a visible
// dialog of this thread is up, calls `whileShown` with it from the box's modal loop.
// `whileShown` answers the box; if the box is still up 5 s after it returned, the box
// is ended with `fallbackResult` so a failing test does not hang. Returns what `show`
// returned.
int RunWithBox(const std::function<int()>& show, const std::function<void(HWND box)>& whileShown,
               int fallbackResult = IDABORT);

// The first visible "#32770" window of the calling thread, or null.
HWND VisibleDialogOfThisThread();

// Alpha of a layered window set with SetLayeredWindowAttributes; -1 when it has none.
int LayeredAlpha(HWND window);

}  // namespace testsupport
