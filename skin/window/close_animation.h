#pragma once
// Closing animations. Both block the GUI thread for their ten frames (no messages are
// handled meanwhile) and leave the window layered and nearly transparent for the
// caller to destroy.
#include <windows.h>

namespace skin {

// Shrinks the picture towards its centre by 2 % per step for five steps, grows it back
// for five, fading to alpha 5 (about 90 ms).
void PulseAndFadeOut(HWND window);
// Shrinks the picture towards its centre to nothing in ten steps, fading out (about 145 ms).
void ShrinkAndFadeOut(HWND window);

}  // namespace skin
