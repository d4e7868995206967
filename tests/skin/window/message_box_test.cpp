#include <functional>
#include <string>
#include <vector>

#include "doctest.h"
#include "skin/window/fade_in.h"
#include "skin/window/message_box_hook.h"
#include "skin/window/message_box_skin.h"
#include "skin/window/window_properties.h"
#include "tests/skin/box_environment.h"

using namespace skintest;

namespace {

// What a test saw of a box while it was on screen.
struct BoxSighting {
  bool skinned = false;
  int record = 0;
  // -1 is no possible opacity, so a value that was not read cannot pass for a real one.
  int alphaAfterFade = -1;
  DWORD fadeThread = 0;
};

// Must be called while the box is open: the record and the property belong to its window, and the
// opacity counts only after the wait for the final value.
BoxSighting Sight(HWND box) {
  BoxSighting seen;
  seen.skinned = skin::GetPropValue(box, skin::kPropOldProc) != 0;
  seen.record = skin::FindSkinnedWindow(box);
  WaitForAlpha(box, skin::kFadeFinalAlpha);
  seen.alphaAfterFade = testsupport::LayeredAlpha(box);
  seen.fadeThread = skin::MessageBoxFadeThreadId();
  return seen;
}

// Point by point: the system may keep an equal region as a different list of rectangles.
bool SameArea(HRGN a, HRGN b, int width, int height) {
  // Starting one pixel outside the top left corner also catches a region that reaches too far. The
  // caller passes a width and height two larger than the box for the same reason on the other
  // sides.
  for (int y = -1; y < height; ++y)
    for (int x = -1; x < width; ++x)
      if (PtInRegion(a, x, y) != PtInRegion(b, x, y)) return false;
  return true;
}

}  // namespace

TEST_CASE("a skinned box returns the system's answer minus one, -1 for none") {
  using Answer = std::function<void(HWND)>;
  const Answer ok = [](HWND box) { ClickButton(box, IDOK); };
  const Answer cancel = [](HWND box) { ClickButton(box, IDCANCEL); };
  const Answer yes = [](HWND box) { ClickButton(box, IDYES); };
  const Answer no = [](HWND box) { ClickButton(box, IDNO); };
  const Answer escape = [](HWND) { PressKey(VK_ESCAPE); };
  // This answer uses the real mouse, so it waits for the fade to finish before it clicks.
  const Answer closeButton = [](HWND box) {
    WaitForAlpha(box, skin::kFadeFinalAlpha);
    ClickAt(CloseButtonCentre(box));
  };
  struct Case {
    const char* name;
    UINT style;
    // A reference, so the functions above must outlive the table. They are declared as Answer
    // because a bare lambda would be converted into a temporary.
    const Answer& answer;
    int expected;
  };
  // Each expected value is the system's id minus one: IDOK 1 gives 0, IDCANCEL 2 gives 1, IDYES 6
  // gives 5, IDNO 7 gives 6. A box with only an OK button answers Esc with IDOK, hence 0 there.
  const Case cases[] = {
      {"OK", MB_OK, ok, 0},
      {"OK box, skinned close button", MB_OK, closeButton, 0},
      {"OK box, Esc", MB_OK, escape, 0},
      {"Yes", MB_YESNO, yes, 5},
      {"No", MB_YESNO, no, 6},
      {"OK of OK/Cancel", MB_OKCANCEL, ok, 0},
      {"Cancel", MB_OKCANCEL, cancel, 1},
      {"OK/Cancel, Esc", MB_OKCANCEL, escape, 1},
      {"OK/Cancel, close button", MB_OKCANCEL, closeButton, 1},
  };
  BoxEnvironment environment;
  for (const Case& c : cases) {
    CAPTURE(c.name);
    CHECK(RunSkinnedBox("请输入关键字！", c.style, c.answer) == c.expected);
    // The hook must be off after each box, or the next dialog of this thread would be skinned as
    // well.
    CHECK_FALSE(skin::MessageBoxHookInstalled());
  }
}

TEST_CASE("two boxes in a row are both skinned and both fade in to 240") {
  BoxEnvironment environment;
  const int windowsBefore = skin::SkinWindowCount();
  std::vector<BoxSighting> seen;
  for (int i = 0; i < 2; ++i) {
    RunSkinnedBox("请输入内容！", MB_OK, [&](HWND box) {
      seen.push_back(Sight(box));
      ClickButton(box, IDOK);
    });
    CHECK_FALSE(skin::MessageBoxFadeStarted());
  }
  REQUIRE(seen.size() == 2);
  for (const BoxSighting& box : seen) {
    CHECK(box.skinned);
    // Both boxes get the same number, one above the count before them, so the first box's record
    // was gone when the second was made.
    CHECK(box.record == windowsBefore + 1);
    CHECK(box.alphaAfterFade == 240);
    CHECK(box.fadeThread != 0);
  }
  CHECK(seen[0].fadeThread != seen[1].fadeThread);
  CHECK(skin::SkinWindowCount() == windowsBefore);
}

TEST_CASE("a repaint of the box starts no second fade") {
  BoxEnvironment environment;
  DWORD fadeBefore = 0, fadeAfter = 0;
  int alphaAfterRepaint = -1;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    WaitForAlpha(box, skin::kFadeFinalAlpha);
    fadeBefore = skin::MessageBoxFadeThreadId();
    // The flags repaint the box and its children before the call returns, so the paint code has
    // run again by the time of the wait.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testsupport::PumpFor(120);  // a second fade would have dropped the box to 24..72 by now
    fadeAfter = skin::MessageBoxFadeThreadId();
    alphaAfterRepaint = testsupport::LayeredAlpha(box);
    ClickButton(box, IDOK);
  });
  CHECK(fadeBefore != 0);
  // The same thread id after the repaint means that no new fade took the place of the first.
  CHECK(fadeAfter == fadeBefore);
  CHECK(alphaAfterRepaint == 240);
}

TEST_CASE("the box is 6 pixels wider than the system makes it, rounded, with one close button") {
  BoxEnvironment environment;
  RECT system{};
  RunSystemBox("请输入关键字！", MB_OK, [&](HWND box) {
    system = WindowRectOf(box);
    ClickButton(box, IDOK);
  });

  RECT skinned{};
  bool regionMatches = false;
  skin::SkinWindowEntry record;
  LONG_PTR style = 0, exStyle = 0;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    skinned = WindowRectOf(box);
    const int w = skinned.right - skinned.left, h = skinned.bottom - skinned.top;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    HRGN expected = CreateRoundRectRgn(0, 0, w + 1, h + 1, 5, 5);
    regionMatches = GetWindowRgn(box, region) != ERROR && SameArea(region, expected, w + 2, h + 2);
    DeleteObject(region);
    DeleteObject(expected);
    const skin::SkinWindowEntry* entry = skin::SkinWindowOf(box);
    if (entry) {
      record.captionButtons = entry->captionButtons;
      record.buttonStripX = entry->buttonStripX;
      record.buttonStripWidth = entry->buttonStripWidth;
      record.buttonStripHeight = entry->buttonStripHeight;
      record.captionHeight = entry->captionHeight;
      record.hasMinimizeButton = entry->hasMinimizeButton;
      record.hasMaximizeButton = entry->hasMaximizeButton;
      record.hasCloseButton = entry->hasCloseButton;
      record.closeEffect = entry->closeEffect;
    }
    style = GetWindowLongPtrW(box, GWL_STYLE);
    exStyle = GetWindowLongPtrW(box, GWL_EXSTYLE);
    ClickButton(box, IDOK);
  });
  const int width = skinned.right - skinned.left;
  CHECK(width == system.right - system.left + 6);
  CHECK(skinned.bottom - skinned.top == system.bottom - system.top);
  CHECK(regionMatches);
  CHECK((style & WS_SYSMENU) != 0);
  CHECK((exStyle & WS_EX_LAYERED) != 0);
  CHECK(record.captionHeight == 25);
  CHECK(record.hasCloseButton == 1);
  CHECK(record.hasMinimizeButton == 0);
  CHECK(record.hasMaximizeButton == 0);
  CHECK(record.closeEffect == 0);
  CHECK(record.buttonStripWidth == 41);
  CHECK(record.buttonStripHeight == 22);
  CHECK(record.buttonStripX == width - 36);
  REQUIRE(record.captionButtons.size() == 1);
  const skin::CaptionButton& close = record.captionButtons[0];
  CHECK(close.kind == skin::kCaptionClose);
  CHECK(close.width == 38);
  CHECK(close.height == 18);
  CHECK(close.rect.x == static_cast<float>(width - 36));
  CHECK(close.rect.y == 0);
  CHECK(close.rect.width == 36);
  CHECK(close.rect.height == 22);
  CHECK_FALSE(close.glyph.empty());
}

TEST_CASE("the close button answers over a 30 x 17 zone, the top 25 rows are the caption") {
  BoxEnvironment environment;
  struct Probe {
    int dx;  // from the box's left edge; negative: from its right edge
    int dy;  // from its top edge
    LRESULT expected;
  };
  const Probe probes[] = {
      {-36, 10, HTCAPTION}, {-35, 10, HTCLOSE}, {-6, 10, HTCLOSE}, {-5, 10, HTCAPTION},
      {-20, 3, HTCAPTION},  {-20, 4, HTCLOSE},  {-20, 20, HTCLOSE}, {-20, 21, HTCAPTION},
      {10, 0, HTCAPTION},   {10, 25, HTCAPTION}, {10, 26, HTCLIENT}, {-20, 40, HTCLIENT},
  };
  std::vector<LRESULT> answers;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    const RECT rect = WindowRectOf(box);
    for (const Probe& probe : probes) {
      const int x = probe.dx >= 0 ? rect.left + probe.dx : rect.right + probe.dx;
      answers.push_back(SendMessageW(box, WM_NCHITTEST, 0, MAKELPARAM(x, rect.top + probe.dy)));
    }
    ClickButton(box, IDOK);
  });
  REQUIRE(answers.size() == std::size(probes));
  for (size_t i = 0; i < answers.size(); ++i) {
    CAPTURE(probes[i].dx);
    CAPTURE(probes[i].dy);
    CHECK(answers[i] == probes[i].expected);
  }
}

TEST_CASE("a press on the close button counts only when it is released there") {
  BoxEnvironment environment;
  bool openAfterReleaseElsewhere = false;
  const int result = RunSkinnedBox("请输入关键字！", MB_OKCANCEL, [&](HWND box) {
    WaitForAlpha(box, skin::kFadeFinalAlpha);
    const RECT rect = WindowRectOf(box);
    MoveMouse(CloseButtonCentre(box));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    testsupport::PumpFor(50);
    MoveMouse({(rect.left + rect.right) / 2, rect.top + 40});
    SendMouse(MOUSEEVENTF_LEFTUP);
    testsupport::PumpFor(200);
    openAfterReleaseElsewhere = IsWindowVisible(box) != FALSE;
    // Pressed elsewhere, released over the button: the box closes.
    SendMessageW(box, WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(rect.right - 18, rect.top + 12));
  });
  CHECK(openAfterReleaseElsewhere);
  CHECK(result == 1);  // WM_CLOSE is the Esc key of a system box
}

TEST_CASE("the system draws no frame or caption of its own") {
  BoxEnvironment environment;
  LRESULT ncPaint = -1, ncActivate = -1, ncDeactivate = -1;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    ncPaint = SendMessageW(box, WM_NCPAINT, 1, 0);
    ncActivate = SendMessageW(box, WM_NCACTIVATE, TRUE, 0);
    ncDeactivate = SendMessageW(box, WM_NCACTIVATE, FALSE, 0);
    ClickButton(box, IDOK);
  });
  CHECK(ncPaint == 0);
  CHECK(ncActivate == 1);
  CHECK(ncDeactivate == 1);
}

TEST_CASE("a dialog is skinned once") {
  BoxEnvironment environment;
  const int windowsBefore = skin::SkinWindowCount();
  int recordsAfterTwice = 0;
  INT_PTR procAfterOnce = 0, procAfterTwice = 0;
  // A plain box is used because the hook would skin it by itself; here the first skinning has to
  // be the call below.
  RunSystemBox("请输入关键字！", MB_OK, [&](HWND box) {
    skin::SkinMessageBoxDialog(box);
    procAfterOnce = skin::GetPropValue(box, skin::kPropOldProc);
    const RECT once = WindowRectOf(box);
    skin::SkinMessageBoxDialog(box);
    // The hook leaves a dialog alone that carries a previous procedure already.
    skin::MessageBoxHookProc(HCBT_ACTIVATE, reinterpret_cast<WPARAM>(box), 0);
    const RECT twice = WindowRectOf(box);
    // Counted while the box is open. After it closes the count must be back at its old value.
    recordsAfterTwice = skin::SkinWindowCount();
    procAfterTwice = skin::GetPropValue(box, skin::kPropOldProc);
    CHECK(twice.right - twice.left == once.right - once.left);  // widened once only
    ClickButton(box, IDOK);
  });
  // Rules out that the equality below holds only because both values are 0.
  CHECK(procAfterOnce != 0);
  CHECK(procAfterTwice == procAfterOnce);
  CHECK(recordsAfterTwice == windowsBefore + 1);
  CHECK(skin::SkinWindowCount() == windowsBefore);
}

TEST_CASE("a box the system cannot show returns -1 and leaves no hook behind") {
  BoxEnvironment environment;
  // No window has this handle, so the system call fails with 0, and 0 minus one is the -1 expected
  // below.
  HWND noWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0001));
  CHECK(skin::ShowSkinnedMessageBox(noWindow, "请输入关键字！", MB_OK, "提示") == -1);
  CHECK_FALSE(skin::MessageBoxHookInstalled());
  // A dialog of this thread shown afterwards keeps the system's look.
  bool skinnedLater = true;
  // A hook left installed would skin this box. skinnedLater starts as true, so the check also
  // fails if the callback does not run.
  RunSystemBox("later", MB_OK, [&](HWND box) {
    skinnedLater = skin::GetPropValue(box, skin::kPropOldProc) != 0;
    ClickButton(box, IDOK);
  });
  CHECK_FALSE(skinnedLater);
}
