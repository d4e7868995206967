#pragma once
// What every control skin shares: the control's font, the image pipeline by which a
// control's picture is made over what lies behind it and reaches the window's
// composition image and the screen, the geometry and clipping routines, hot tracking
// and the glow-text painter.
//
// A painter's life: image = BeginControlImage(control, rect); paint into image.Get()
// with GDI+; ComposeControlImage(control, image.Get()); BitBlt the image to the
// control; the image goes back through the memory-DC registry when `image` goes.
// ControlImagePaint takes a painter through those steps.
#include <windows.h>

#include <string>
#include <string_view>

#include "graphics/gdi_graphics.h"
#include "skin/controls/control_skin_entry.h"
#include "skin/window/memory_dc_registry.h"
#include "skin/window/skin_window_entry.h"
#include "skin/window/window_dc.h"

namespace skin {

struct ControlFont {
  std::string name = "宋体";
  int size = 12;
  int style = 0;  // GDI+ FontStyle bits
};

// The control's font (WM_GETFONT); 宋体, 12, regular when it has none.
ControlFont ReadControlFont(HWND control);

// The skinned top-level window above `control` (the control itself when it is one), or null.
HWND SkinnedTopWindowOf(HWND control);

// An off-screen image of `rect`'s size (rect in the control's own coordinates) holding
// the window's picture that lies under that rectangle. Empty when the control has no
// skinned window above it.
ScopedRegisteredDc BeginControlImage(HWND control, const RECT& rect);

// Copies a finished control image into the window's composition image, over the
// control's client area (its whole window rectangle with `wholeWindow`), leaving the
// control's visible opaque children out. `toolbarIndex` reads the window index from
// "Kj_FuID" instead of "Hw_FuID".
void ComposeControlImage(HWND control, HDC image, bool toolbarIndex = false, bool wholeWindow = false);
// The same over the control's whole window rectangle, with `keyColour` left out.
void ComposeControlImageKeyed(HWND control, HDC image, COLORREF keyColour, bool toolbarIndex = false);

// One paint of a control through the pipeline above, GDI+ drawing through the image's
// DC: the image of what lies behind the control, a GDI+ surface on it, and the finished
// image into the window's composition image and onto the screen.
class ControlImagePaint {
 public:
  // The image covers the control's whole window rectangle.
  explicit ControlImagePaint(HWND control);
  // The image covers `area`, in the control's own coordinates.
  ControlImagePaint(HWND control, const RECT& area);
  ControlImagePaint(const ControlImagePaint&) = delete;
  ControlImagePaint& operator=(const ControlImagePaint&) = delete;

  // False when the control has no skinned window above it: nothing is drawn then.
  explicit operator bool() const { return static_cast<bool>(image_); }
  HDC Dc() const { return image_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // A GDI+ surface on the image's DC, made on first use; valid until EndDrawing.
  graphics::GdiGraphics& Graphics();
  // Lets GDI use the image: GDI+ is done with it. The steps below end the drawing first.
  void EndDrawing() { graphics_.DeleteGraphics(); }

  // The image into the composition image, as ComposeControlImage puts it.
  void Compose(bool toolbarIndex = false, bool wholeWindow = false);
  // The same as ComposeControlImageKeyed puts it, `keyColour` left out.
  void ComposeKeyed(COLORREF keyColour);
  // Copies the image onto `screen` at (0, 0).
  void Show(HDC screen);
  // The same with `keyColour` left out.
  void ShowKeyed(HDC screen, COLORREF keyColour);

 private:
  HWND control_;
  int width_;
  int height_;
  ScopedRegisteredDc image_;
  graphics::GdiGraphics graphics_;
};

// Copies the `width` x `height` image onto `target` at `at`, except the rectangle
// `hole` (in image coordinates): the ring around a control's client area.
void BlitAround(HDC target, POINT at, HDC image, int width, int height, const RECT& hole);
// The same ring into the window's composition image, over the control's whole window
// rectangle.
void ComposeControlRing(HWND control, HDC image, const RECT& hole);

// What a control picture drawn over the window image depends on besides the control's
// own state: where the control sits in its window, which composition of the window
// image lies behind it and the wash settings. Empty when no skinned window is above it.
std::string PlacementKey(HWND control);

// Which children a DC's clip region leaves out.
enum class ChildClip {
  kVisibleOpaque,  // every visible child without WS_EX_TRANSPARENT (before copying a stored image)
  kUnskinned,      // only visible children the skin does not paint ("Hw_FuID" unset)
};

// Removes the rectangles of `window`'s children chosen by `rule` from `dc`'s clip region.
void ExcludeVisibleChildren(HWND window, HDC dc, ChildClip rule = ChildClip::kVisibleOpaque);
// The window's client DC with those children left out.
ScopedWindowDc ClippedWindowDc(HWND window, ChildClip rule = ChildClip::kVisibleOpaque);

// Puts the control's last image from the composition image back on the control,
// through `dc` when given (kVisibleOpaque only) or a fresh DC of the control.
void RestoreControlFromComposition(HWND control, bool toolbarIndex = false,
                                   ChildClip rule = ChildClip::kVisibleOpaque, HDC dc = nullptr);

// The control's whole window rectangle moved to (0, 0).
RECT WindowRectAtOrigin(HWND control);
// The client area inside the window rectangle, scroll bars counted into the client
// area, assuming borders of equal thickness on opposite sides.
RECT ClientRectInWindow(HWND control);
// As above with 17 pixels per scroll bar, the result sized without the bars (edit borders).
RECT ClientRectInWindowFixed(HWND control);
// The control's client area (its whole window rectangle with `wholeWindow`) in the
// coordinates of its skinned top-level window.
RECT ControlRectInTopWindow(HWND control, bool wholeWindow = false);

struct GlowTextOptions {
  int blurDivisor = 4;
  std::string_view fontName = "宋体";
  int fontStyle = 0;
  float fontSize = 12;
  int alignment = 0;      // StringAlignment: 0 near, 1 centre, 2 far
  int lineAlignment = 0;
  bool wrap = true;
  bool ellipsis = false;
};

// Text with a soft blurred halo, drawn onto `graphics` in (x, y, w, h).
void DrawGlowText(graphics::GdiGraphics& graphics, std::string_view text, float x, float y, float w,
                  float h, COLORREF textColour, COLORREF haloColour, const GlowTextOptions& options = {});

// WM_WINDOWPOSCHANGING of a control: a container holding it must refresh its background.
void MarkContainerDirty(HWND control);

// WM_MOUSEMOVE of a control of kind `code`: asks for WM_MOUSELEAVE, notes the control as
// the one under the mouse and answers true once per entry of the mouse into it, when it
// must be repainted in its hover look (the window record then names it hot).
bool EnterHotControl(HWND control, ControlClassCode code);
// WM_MOUSELEAVE: no control of the window is hot any more.
void LeaveHotControl(HWND control);

}  // namespace skin
