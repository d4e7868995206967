// The program under a system locale that is not Chinese (the runner runs again under
// en_US.UTF-8, code page 1252, and ja_JP.UTF-8, 932): its windows read back the same
// UTF-16 texts, and a check box's label, a button, the list header and a message box
// show the pixels they show under zh_CN.UTF-8. The zh_CN run (code page 936) keeps
// those pixels in locale-reference/ beside the runner; the other runs compare.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/message_box.h"
#include "doctest.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/modal_box_driver.h"

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const Picture&) const = default;
};

// What the screen shows in `rect` (screen coordinates).
Picture ReadScreen(const RECT& rect) {
  Picture picture{rect.right - rect.left, rect.bottom - rect.top, {}};
  if (picture.width <= 0 || picture.height <= 0) return picture;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const auto* data = static_cast<const std::uint32_t*>(bits);
  picture.pixels.assign(data, data + static_cast<size_t>(picture.width) * picture.height);
  SelectObject(memory, previous);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  return picture;
}

Picture ReadWindow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return ReadScreen(rect);
}

bool UnderChineseLocale() { return GetACP() == 936; }

std::string ReferencePath(const std::string& name) { return "locale-reference\\" + name + ".pixels"; }

void SaveReference(const std::string& name, const Picture& picture) {
  CreateDirectoryW(L"locale-reference", nullptr);
  std::ofstream out(ReferencePath(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&picture.width), sizeof picture.width);
  out.write(reinterpret_cast<const char*>(&picture.height), sizeof picture.height);
  out.write(reinterpret_cast<const char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size() * sizeof(std::uint32_t)));
}

Picture LoadReference(const std::string& name) {
  Picture picture;
  std::ifstream in(ReferencePath(name), std::ios::binary);
  in.read(reinterpret_cast<char*>(&picture.width), sizeof picture.width);
  in.read(reinterpret_cast<char*>(&picture.height), sizeof picture.height);
  if (!in || picture.width <= 0 || picture.height <= 0) return {};
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  in.read(reinterpret_cast<char*>(picture.pixels.data()),
          static_cast<std::streamsize>(picture.pixels.size() * sizeof(std::uint32_t)));
  return in ? picture : Picture{};
}

// Under zh_CN the picture becomes the reference; elsewhere it must equal it.
void CheckSameAsUnderChinese(const std::string& name, const Picture& picture) {
  CAPTURE(name);
  REQUIRE(picture.width > 0);
  if (UnderChineseLocale()) {
    SaveReference(name, picture);
    return;
  }
  const Picture reference = LoadReference(name);
  REQUIRE_MESSAGE(reference.width > 0, "no reference: the runner's zh_CN run makes it");
  CHECK(picture.width == reference.width);
  CHECK(picture.height == reference.height);
  CHECK(picture == reference);
}

// The dark strokes of a text in `picture` (inside `inset` pixels of its edge), cut to
// where they are: what a text looks like wherever its box put it.
Picture InkOf(const Picture& picture, int inset) {
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  const auto dark = [&](int x, int y) {
    const std::uint32_t c = picture.pixels[static_cast<size_t>(y) * picture.width + x];
    return ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) < 3 * 90;
  };
  for (int y = inset; y < picture.height - inset; ++y)
    for (int x = inset; x < picture.width - inset; ++x)
      if (dark(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  Picture ink;
  if (right < 0) return ink;
  ink.width = right - left + 1;
  ink.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) ink.pixels.push_back(dark(x, y) ? 1 : 0);
  return ink;
}

std::wstring HeaderText(HWND header, int position) {
  wchar_t text[64] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(header, HDM_GETITEMW, position, reinterpret_cast<LPARAM>(&item));
  return text;
}

// The main window brought to the top of the display and painted.
void ShowOnTop(HWND window) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testsupport::PumpFor(300);
}

}  // namespace

TEST_SUITE("locale") {
  TEST_CASE("the windows read back their Chinese texts as UTF-16 under any system locale") {
    apptest::MainWindowFixture fixture;
    CHECK(ui::HwndGetWideText(fixture.window->Window()) == L"Tarnwick");
    CHECK(ui::HwndGetWideText(fixture.Control("按钮1")) == L"给我搜");
    CHECK(ui::HwndGetWideText(fixture.Control("选择框_百度")) == L"百度网盘");
    CHECK(ui::HwndGetWideText(fixture.Control("选择框1")) == L"其他");
    CHECK(ui::HwndGetWideText(fixture.Control("透明标签1")) == L"请输入关键词：");
    HWND header = reinterpret_cast<HWND>(SendMessageW(fixture.Control("超级列表框1"), LVM_GETHEADER, 0, 0));
    CHECK(HeaderText(header, 0) == L"序号");
    CHECK(HeaderText(header, 1) == L"名称");
    CHECK(HeaderText(header, 2) == L"地址");
    // A row goes in as GBK and reads back whole, as UTF-16 and as GBK.
    fixture.AddResultRow({"1", "百度网盘 电影合集", "https://pan.example.com/s/1"});
    CHECK(fixture.Rows("超级列表框1") == std::vector<apptest::Row>{{"1", "百度网盘 电影合集", "https://pan.example.com/s/1"}});
  }

  TEST_CASE("a check box label, a button and the list header look as under zh_CN") {
    apptest::MainWindowFixture fixture;
    ShowOnTop(fixture.window->Window());
    CheckSameAsUnderChinese("check-box", ReadWindow(fixture.Control("选择框_百度")));
    CheckSameAsUnderChinese("button", ReadWindow(fixture.Control("按钮1")));
    HWND header = reinterpret_cast<HWND>(SendMessageW(fixture.Control("超级列表框1"), LVM_GETHEADER, 0, 0));
    CheckSameAsUnderChinese("list-header", ReadWindow(header));
  }

  TEST_CASE("a message box shows its text and its button as under zh_CN") {
    apptest::MainWindowFixture fixture;
    Picture text, button;
    std::wstring buttonCaption;
    testsupport::RunWithBox(
        [&] { return app::ShowSkinnedMessageBox(fixture.window->Window(), "请输入关键字！", "提示", MB_OK); },
        [&](HWND box) {
          testsupport::PumpUntil([&] { return testsupport::LayeredAlpha(box) >= 240; }, 3000);
          SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
          testsupport::PumpFor(400);
          text = ReadWindow(GetDlgItem(box, 0xFFFF));
          button = ReadWindow(GetDlgItem(box, IDOK));
          buttonCaption = ui::HwndGetWideText(GetDlgItem(box, IDOK));
          PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
    CHECK(buttonCaption == L"确定");
    // The system lays the box out in its own dialog units, which follow the locale's
    // dialog font: the text's and the button's boxes may differ by a pixel or two.
    // What they show, the strokes of 请输入关键字！ and of 确定, is the same.
    CheckSameAsUnderChinese("message-box-text", InkOf(text, 0));
    CheckSameAsUnderChinese("message-box-button", InkOf(button, 4));
  }
}
