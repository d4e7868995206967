#pragma once
// Skinned scroll bars: a disabled "Static" child laid over a control's real scroll bar.
// Mouse input passes through it to the real bar, which keeps doing the scrolling; the
// overlay follows the bar's thumb and is repainted by the control's own procedure.
#include <windows.h>

#include "skin/controls/control_skin_entry_points.h"

namespace skin {

// Parts of an overlay, as the hit test returns them and the painters take them.
enum OverlayPart : int { kPartNone = 0, kPartThumb = 1, kPartFirstArrow = 3, kPartSecondArrow = 4 };

HWND CreateVerticalOverlay(HWND control, bool visible);
HWND CreateHorizontalOverlay(HWND control, bool visible);
// Shows, hides and moves the control's overlays to match its scroll bars.
void PlaceOverlays(HWND control);
// Repaints each overlay whose scroll-bar style the control has, without a hot part.
void RepaintOverlays(HWND control);
// The same for the overlays whose thumb moved or resized since their last paint.
void RepaintMovedOverlays(HWND control);
// `screenPoint` is packed as in a WM_NC* lParam. The part under it, from the
// rectangles the last paint stored.
int HitTestVerticalOverlay(HWND control, LPARAM screenPoint);
int HitTestHorizontalOverlay(HWND control, LPARAM screenPoint);

// Destroys the control's overlays with the control: they are children of its parent,
// which may live on without it.
void DestroyOverlays(HWND control);

LRESULT CALLBACK ScrollOverlayWindowProc(HWND overlay, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace skin
