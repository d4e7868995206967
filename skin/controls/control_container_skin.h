#pragma once
// Control containers: skinned child windows that hold controls of their own (toolbars
// with child windows). Registering one takes its controls over and installs a
// procedure that answers their colour and notification messages as the skinned
// top-level window answers its own controls'.
#include <windows.h>

namespace skin {

// Index of the skinned top-level window `control` belongs to: its own record, else the
// first parent up to its root owner that has one; 0 when none has.
int SkinnedWindowIndexAbove(HWND control);

// Registers `container` once. fillsBackground 1 makes the images of the controls inside
// carry a fill of fillColour / fillAlpha (a rounded one with roundedFill).
void RegisterContainer(HWND container, int fillsBackground = 1, COLORREF fillColour = 0, int fillAlpha = 255,
                       int roundedFill = 0);

LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Gives the container its previous procedure back, removes its record and renumbers
// the window's other containers.
void UnregisterContainer(int windowIndex, int containerIndex);

}  // namespace skin
