#include <windows.h>

#include "doctest.h"
#include "tests/skin/window/skinned_window_fixture.h"
#include "tests/support/screen_pixels.h"

using skintest::SkinnedWindow;

namespace {

constexpr COLORREF kMark = RGB(255, 0, 255);
constexpr COLORREF kOpaqueFill = RGB(0, 160, 0);
constexpr RECT kTransparentChild = {100, 200, 220, 240};
// In the window's coordinates the mark spans x 140 to 180 and y 210 to 230, so an update ending at
// x 160 cuts it in half.
constexpr RECT kMarkInChild = {40, 10, 80, 30};  // in the transparent child's coordinates
constexpr RECT kOpaqueChild = {300, 200, 420, 240};

// A child that shows its parent's picture through it (asked for with WM_PRINTCLIENT,
// the way a transparent label does) with a square mark over it.
LRESULT CALLBACK TransparentChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcA(child, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(child, &paint);
  POINT origin{0, 0};
  MapWindowPoints(child, GetParent(child), &origin, 1);
  POINT previous;
  OffsetWindowOrgEx(dc, origin.x, origin.y, &previous);
  SendMessageW(GetParent(child), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
  HBRUSH mark = CreateSolidBrush(kMark);
  FillRect(dc, &kMarkInChild, mark);
  DeleteObject(mark);
  EndPaint(child, &paint);
  return 0;
}

LRESULT CALLBACK OpaqueChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcA(child, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(child, &paint);
  HBRUSH fill = CreateSolidBrush(kOpaqueFill);
  FillRect(dc, &paint.rcPaint, fill);
  DeleteObject(fill);
  EndPaint(child, &paint);
  return 0;
}

const char* ChildClass(const char* name, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  RegisterClassA(&wc);  // fails harmlessly when the class is there already
  return name;
}

HWND AddChild(HWND parent, const char* className, DWORD exStyle, const RECT& r) {
  return CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Passing no rectangle and no erase only asks the question; the update region stays as it was.
bool HasUpdate(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

}  // namespace

TEST_CASE("a cached repaint has the transparent children it covered repaint themselves, and no other") {
  SkinnedWindow window;
  // WS_EX_TRANSPARENT goes to this child only; the opaque one gets no extended style.
  HWND transparent = AddChild(window.Hwnd(), ChildClass("TarnwickTestSeeThroughChild", TransparentChildProc),
                              WS_EX_TRANSPARENT, kTransparentChild);
  HWND opaque = AddChild(window.Hwnd(), ChildClass("TarnwickTestOpaqueChild", OpaqueChildProc), 0, kOpaqueChild);
  REQUIRE(transparent);
  REQUIRE(opaque);
  // Lets the children's first paints finish, so an update region seen later comes from the case
  // being tested.
  testsupport::PumpPendingMessages();
  REQUIRE(window.Entry().needsRedraw == 0);

  struct Case {
    const char* name;
    int imageShown;  // 1: the first composition is still shown, and the whole window is copied
    RECT update;
    bool transparentRepainted;
    POINT picture;  // a point of the update showing the window picture ({-1, -1}: none)
  };
  // The point (125, 234) lies inside the transparent child but below its mark, so it shows the
  // picture there. The update at (400, 400) appears twice: with imageShown 0 it spares the
  // transparent child, with 1 the copy of the whole window covers that child too.
  const Case cases[] = {
      {"the whole window", 0, {0, 0, 690, 547}, true, {345, 300}},
      {"a part covering half of the mark", 0, {120, 205, 160, 235}, true, {125, 234}},
      {"a part away from the children", 0, {400, 400, 500, 500}, false, {450, 450}},
      {"a part inside the opaque child", 0, {320, 210, 360, 230}, false, {-1, -1}},
      {"a part between the two children", 0, {230, 200, 290, 240}, false, {260, 220}},
      {"first composition shown: the whole window", 1, {0, 0, 690, 547}, true, {345, 300}},
      {"first composition shown: a part away from the children", 1, {400, 400, 500, 500}, true, {450, 450}},
      {"first composition shown: a part inside the opaque child", 1, {320, 210, 360, 230}, true, {-1, -1}},
  };
  const int shownBefore = window.Entry().imageShown;
  for (const Case& c : cases) {
    CAPTURE(c.name);
    testsupport::PumpPendingMessages();
    REQUIRE_FALSE(HasUpdate(transparent));
    window.Entry().imageShown = c.imageShown;
    // RDW_UPDATENOW paints the window before the call returns, and RDW_NOCHILDREN keeps the call
    // itself from invalidating the children. A child's update region can then only come from the
    // window's own painting.
    RedrawWindow(window.Hwnd(), &c.update, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    CHECK(HasUpdate(transparent) == c.transparentRepainted);
    CHECK_FALSE(HasUpdate(opaque));
    CHECK_FALSE(HasUpdate(window.Hwnd()));  // the cached repaint leaves nothing to paint

    testsupport::PumpPendingMessages();
    const testsupport::ScreenPixels screen(window.Hwnd());
    // 5 pixels inside the mark's corner, at (145, 215), which the half-covering update also
    // touches.
    const int markX = kTransparentChild.left + kMarkInChild.left + 5;
    const int markY = kTransparentChild.top + kMarkInChild.top + 5;
    CHECK(screen.At(markX, markY) == kMark);
    // (103, 203) is in the transparent child but off the mark, so the parent's picture must show
    // through.
    CHECK(screen.At(kTransparentChild.left + 3, kTransparentChild.top + 3) ==
          window.ImagePixel(kTransparentChild.left + 3, kTransparentChild.top + 3));
    CHECK(screen.At(kOpaqueChild.left + 30, kOpaqueChild.top + 15) == kOpaqueFill);
    if (c.picture.x >= 0) CHECK(screen.At(c.picture.x, c.picture.y) == window.ImagePixel(c.picture.x, c.picture.y));
  }
  window.Entry().imageShown = shownBefore;
}
