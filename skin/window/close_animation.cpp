/*
 * Plays two closing animations for a window. Capture takes one picture of it, and the loops then
 * scale that picture into a second DC and show it through ShowFrame, smaller or larger and fainter
 * each time. Both run to their end on the calling thread, which sleeps between frames, and neither
 * closes or hides the window.
 */
#include "skin/window/close_animation.h"

#include "skin/window/layered_window.h"
#include "skin/window/memory_dc_registry.h"
#include "skin/window/opaque_picture.h"
#include "skin/window/window_dc.h"

namespace skin {
namespace {

struct Frame {
  int x, y, w, h, alpha;
};

// The two pictures of an animation: the window as it was, and the frame being shown.
struct AnimationImages {
  ScopedWindowDc client;
  ScopedRegisteredDc captured;
  ScopedRegisteredDc frame;
  RECT window{};
};

AnimationImages Capture(HWND window) {
  // The pixels are read while the window is not layered; the style is set again at the end,
  // because the frames are shown as layered images.
  ClearLayeredStyle(window);
  RECT client{};
  GetClientRect(window, &client);
  AnimationImages images{ScopedWindowDc(window), ScopedRegisteredDc::Create(client.right, client.bottom),
                         ScopedRegisteredDc::Create(client.right, client.bottom), {}};
  BitBlt(images.captured.Get(), 0, 0, client.right, client.bottom, images.client.Get(), 0, 0, SRCCOPY);
  MakeOpaqueInsideShape(static_cast<HBITMAP>(GetCurrentObject(images.captured.Get(), OBJ_BITMAP)), window);
  GetWindowRect(window, &images.window);
  SetLayeredStyle(window);
  return images;
}

void ShowFrame(HWND window, const AnimationImages& images, const Frame& f) {
  const int width = images.window.right - images.window.left;
  const int height = images.window.bottom - images.window.top;
  // Drawn from the top left corner of a DC as large as the client area, so a frame may not outgrow
  // the captured picture.
  StretchBlt(images.frame.Get(), 0, 0, f.w, f.h, images.captured.Get(), 0, 0, width, height, SRCCOPY);
  UpdateLayeredImage(window, {.sourceDc = images.frame.Get(),
                              .alpha = f.alpha,
                              .x = f.x,
                              .y = f.y,
                              .width = f.w,
                              .height = f.h});
}

}  // namespace

void PulseAndFadeOut(HWND window) {
  const AnimationImages images = Capture(window);
  const int width = images.window.right - images.window.left;
  const int height = images.window.bottom - images.window.top;
  // Two percent per step, cut to whole pixels; a side under 50 pixels gives 0 and the window only
  // fades.
  const int dx = static_cast<int>(0.02 * width), dy = static_cast<int>(0.02 * height);
  Frame f{images.window.left, images.window.top, width, height, 255};
  for (int i = 1; i <= 10; ++i) {
    // Five steps shrink and five grow back: a width of 500 goes down by 10 each time to 450 and
    // returns to 500. Moving x and y by half the change keeps the picture centred.
    const int sign = i <= 5 ? 1 : -1;
    f.h -= sign * dy;
    f.w -= sign * dx;
    f.y = static_cast<int>(f.y + sign * dy / 2.0);
    f.x = static_cast<int>(f.x + sign * dx / 2.0);
    f.alpha -= 25;
    ShowFrame(window, images, f);
    // The pauses fall from 18 ms to 0, about 90 ms in all, so the pulse speeds up.
    Sleep(static_cast<DWORD>(20 - 2 * i));
  }
}

void ShrinkAndFadeOut(HWND window) {
  const AnimationImages images = Capture(window);
  const int width = images.window.right - images.window.left;
  const int height = images.window.bottom - images.window.top;
  const int dx = width / 10, dy = height / 10;
  Frame f{images.window.left, images.window.top, width, height, 255};
  for (int i = 1; i <= 10; ++i) {
    // For a width of 500 the first frame is 450 wide, 25 further right and has alpha 230. Ten
    // steps of 25 bring alpha from 255 to 5, never below zero.
    f.x = static_cast<int>(f.x + dx / 2.0);
    f.y = static_cast<int>(f.y + dy / 2.0);
    f.w -= dx;
    f.h -= dy;
    f.alpha -= 25;
    ShowFrame(window, images, f);
    Sleep(static_cast<DWORD>(20 - i));
  }
}

}  // namespace skin
