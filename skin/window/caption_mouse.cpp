// Caption buttons under the mouse: the 20 ms hover fade, press and click, and
// dragging the window by its caption.
#include <windowsx.h>

#include "skin/window/frame_rendering.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window.h"
#include "skin/window/skinned_window_proc.h"
#include "skin/window/window_messages.h"

namespace skin {
namespace {

constexpr UINT kFadePeriodMs = 20;
// Eight steps of 30 end at alpha 240, within a byte, after 8 x 20 = 160 ms.
constexpr int kFadeSteps = 8;
constexpr int kAlphaPerStep = 30;

// SetTimer and KillTimer must be given the same id, so both derive it from the window handle.
UINT_PTR FadeTimerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

void PaintNormal(int index, int button) { PaintCaptionButton(index, button, nullptr, false, 0); }

// True when the press ran the system's move loop. The record may be gone afterwards:
// the loop dispatches messages until the button is released.
bool BeginCaptionDrag(const SkinWindowEntry& entry, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  if (entry.buttonStripX <= x && x <= entry.buttonStripX + entry.buttonStripWidth && 3 <= y &&
      y <= entry.buttonStripHeight)
    return false;  // the press belongs to the buttons
  RECT client{};
  GetClientRect(entry.hwnd, &client);
  if (4 <= y && y <= entry.captionHeight && 4 <= x && x < client.right - Theme().frameBorder) {
    // DefWindowProc answers this with its modal move loop, so the call returns only when the drag
    // is over. `entry` must not be touched after it.
    SendMessageW(entry.hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return true;
  }
  return false;
}

}  // namespace

// Reaches 2 pixels further left than the button test, so the timer can already be running when the
// mouse gets to the first button.
bool HitTestCaptionStrip(const SkinWindowEntry& entry, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  return entry.buttonStripX - 2 <= x && x <= entry.buttonStripX + entry.buttonStripWidth && 0 <= y &&
         y <= entry.buttonStripHeight;
}

// Returns the button's number from 1, or 0 for none. Edges belong to no button: with x 100 and
// width 26, only 101 to 125 hit.
int HitTestCaptionButton(const SkinWindowEntry& entry, int x, int y) {
  if (x < entry.buttonStripX || y < entry.buttonStripY ||
      y > entry.buttonStripY + entry.buttonStripHeight)
    return 0;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  for (size_t i = 0; i < entry.captionButtons.size(); ++i) {
    const CaptionRect& r = entry.captionButtons[i].rect;
    if (r.x < fx && fx < r.x + r.width && r.y < fy && fy < r.y + r.height) return static_cast<int>(i) + 1;
  }
  return 0;
}

void OnMouseMove(SkinWindowEntry& entry, int index, LPARAM lParam) {
  if (!entry.mouseInside) {
    TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, entry.hwnd, 1};
    TrackMouseEvent(&track);
  }
  if (HitTestCaptionStrip(entry, lParam)) {
    if (!entry.fadeTimerOn) {
      SetTimer(entry.hwnd, FadeTimerId(entry.hwnd), kFadePeriodMs, nullptr);
      entry.fadeTimerOn = 1;
    }
  } else {
    entry.fadeTimerOn = 0;  // the timer runs on until the fade-out ends
  }
  const int hot = HitTestCaptionButton(entry, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  Theme().hotCaptionButton = hot;
  // Going from button 2 to 3 sets fadeOut to {2, 0} and fadeIn to {3, 0}. There is only one
  // fade-out slot, so a button still fading in it is first painted normal, or it would stay half
  // lit.
  if (entry.hotButton >= 1 && entry.hotButton != hot) {
    if (entry.fadeOut.step < kFadeSteps) PaintNormal(index, entry.fadeOut.button);
    entry.fadeOut = {entry.hotButton, 0};
  }
  if (hot >= 1 && hot != entry.hotButton) entry.fadeIn = {hot, 0};
  // Stored last, because both tests above compare the old button with the new one.
  entry.hotButton = hot;
}

// Each tick moves both fades one step: the entered button goes 30, 60 up to 240, the left one 210,
// 180 down to 0.
void OnFadeTimer(SkinWindowEntry& entry, int index) {
  if (entry.fadeIn.button >= 1 && entry.fadeIn.step < kFadeSteps) {
    ++entry.fadeIn.step;
    PaintCaptionButton(index, entry.fadeIn.button, nullptr, false, kAlphaPerStep * entry.fadeIn.step);
  }
  if (entry.fadeOut.button >= 1 && entry.fadeOut.step < kFadeSteps) {
    ++entry.fadeOut.step;
    PaintCaptionButton(index, entry.fadeOut.button, nullptr, false,
                       kAlphaPerStep * (kFadeSteps - entry.fadeOut.step));
  }
  // Away from the strip the timer lives on until the fade-out is done. The reset then lets the
  // same button fade in afresh when the mouse returns.
  if (entry.mouseInside && entry.fadeTimerOn) return;
  if (entry.fadeOut.step >= kFadeSteps || entry.fadeOut.button == 0) {
    entry.fadeTimerOn = 0;
    KillTimer(entry.hwnd, FadeTimerId(entry.hwnd));
    entry.hotButton = 0;
    entry.fadeIn = {};
    entry.fadeOut = {};
  }
}

void OnMouseLeave(SkinWindowEntry& entry, int index) {
  // The timer is not killed here; clearing this flag lets OnFadeTimer end it after the fade-out.
  entry.mouseInside = 0;
  if (entry.hotButton <= 0) return;
  if (entry.fadeOut.step < kFadeSteps && entry.fadeIn.step < kFadeSteps) {
    PaintNormal(index, entry.fadeOut.button);
    entry.fadeIn = {};
  }
  entry.fadeOut = {entry.hotButton, 0};
  entry.hotButton = 0;
}

void OnLeftButtonDown(SkinWindowEntry& entry, int index, LPARAM lParam) {
  // Stops the fade-in, whose next tick would paint over the pressed look.
  entry.fadeIn.button = 0;
  // The button under the press, as the window was when pressed: a drag's move loop may
  // resize the window or end it and its record.
  const int hot = HitTestCaptionButton(entry, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const bool dragged = !entry.maximized && !entry.minimized && BeginCaptionDrag(entry, lParam);
  // Set after the drag, as mouse moves handled in the move loop may have changed it. From here on
  // `entry` may be gone.
  Theme().hotCaptionButton = hot;
  if (hot > 0 && !dragged) PaintCaptionButton(index, hot, nullptr, true);
}

void OnLeftButtonUp(SkinWindowEntry& entry, int index) {
  const int hot = Theme().hotCaptionButton;
  // OnMouseMove keeps this number current, so a release away from the buttons finds 0 and clicks
  // nothing. The number is kept in the theme, not in the entry, hence the check against this
  // window's button count.
  if (hot >= 1 && hot <= static_cast<int>(entry.captionButtons.size())) ClickCaptionButton(index, hot);
}

}  // namespace skin
