// The gallery's controls are taken over by their kinds' skins: entries, properties and
// the toolbar's container record.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "doctest.h"
#include "skin/controls/toolbar_skin.h"
#include "skin/window/window_properties.h"
#include "tests/gallery/gallery_fixture.h"
#include "ui/control_state.h"

using namespace gallerytest;

namespace {

// Copies the window handles in list order, so comparing the result with a literal vector checks
// count, order and identity at once.
template <typename Entry>
std::vector<HWND> Handles(const std::vector<Entry>& list) {
  std::vector<HWND> handles;
  for (const Entry& entry : list) handles.push_back(entry.hwnd);
  return handles;
}

// The control's entry names it and its properties name the entry and the window.
template <typename Entry>
void CheckTakenOver(HWND control, const std::vector<Entry>& list, int windowIndex) {
  // The index kept in the property counts from 1, so entry n stands at list[n - 1]. The two
  // REQUIREs end the test before an index of 0, or one past the end, could be used as a subscript.
  const int index = skin::GetPropIndex(control, skin::kPropIndex);
  REQUIRE(index >= 1);
  REQUIRE(index <= static_cast<int>(list.size()));
  CHECK(list[index - 1].hwnd == control);
  CHECK(skin::GetPropIndex(control, skin::kPropWindowIndex) == windowIndex);
  CHECK(skin::GetPropValue(control, skin::kPropOldProc) != 0);
  CHECK(skin::GetPropValue(control, skin::kPropOldProc) == reinterpret_cast<LONG_PTR>(list[index - 1].oldWndProc));
}

}  // namespace

TEST_CASE("every combo box, trackbar, progress bar and up-down control of the gallery has its entry") {
  GalleryFixture fixture;
  const auto& c = fixture.Controls();
  skin::SkinWindowEntry& record = fixture.Record();
  const int window = fixture.WindowIndex();

  // The order of the expected handles matters, as the whole vectors are compared: two swapped
  // entries fail just like a missing one.
  CHECK(Handles(record.comboSkins) == std::vector<HWND>{c.dropDownCombo, c.dropDownList, c.simpleCombo});
  for (HWND combo : {c.dropDownCombo, c.dropDownList, c.simpleCombo}) CheckTakenOver(combo, record.comboSkins, window);

  CHECK(Handles(record.trackbarSkins) ==
        std::vector<HWND>{c.trackbar, c.noTicksTrackbar, c.selectionTrackbar, c.verticalTrackbar});
  // The subscripts rely on the order compared just above: entry 1 is noTicksTrackbar, entry 2
  // selectionTrackbar and entry 3 verticalTrackbar.
  CHECK(record.trackbarSkins[0].tickMode == 1);
  CHECK(record.trackbarSkins[1].tickMode == 3);
  CHECK(record.trackbarSkins[2].selectionRange == 1);
  CHECK(record.trackbarSkins[3].vertical == 1);
  for (HWND t : {c.trackbar, c.verticalTrackbar}) CheckTakenOver(t, record.trackbarSkins, window);

  CHECK(Handles(record.progressSkins) ==
        std::vector<HWND>{c.progressBar, c.offsetRangeProgressBar, c.verticalProgressBar});
  CHECK(record.progressSkins[2].vertical == 1);
  CheckTakenOver(c.verticalProgressBar, record.progressSkins, window);

  CHECK(Handles(record.upDownSkins) == std::vector<HWND>{c.upDown, c.buddyUpDown, c.horizontalUpDown});
  CHECK(record.upDownSkins[2].horizontal == 1);
  CheckTakenOver(c.horizontalUpDown, record.upDownSkins, window);
}

TEST_CASE("a drop-down list shows its selected item as its window text") {
  GalleryFixture fixture;
  CHECK(ui::HwndGetWideText(fixture.Controls().dropDownList) == L"阿里云盘");
}

TEST_CASE("the toolbar with a child edit box is a toolbar entry and a container") {
  GalleryFixture fixture;
  const auto& c = fixture.Controls();
  skin::SkinWindowEntry& record = fixture.Record();
  const int window = fixture.WindowIndex();

  REQUIRE(record.toolbarSkins.size() == 1);
  CHECK(record.toolbarSkins[0].hwnd == c.toolbar);
  CHECK(skin::GetPropIndex(c.toolbar, skin::kPropToolbarIndex) == 1);
  CHECK(skin::GetPropIndex(c.toolbar, skin::kPropToolbarWindowIndex) == window);
  CHECK(skin::GetPropValue(c.toolbar, skin::kPropToolbarOldProc) ==
        reinterpret_cast<LONG_PTR>(record.toolbarSkins[0].oldWndProc));
  CHECK(skin::GetPropHandle(c.toolbar, skin::kPropColourBitmap) ==
        reinterpret_cast<HANDLE>(SendMessageW(c.toolbar, TB_GETIMAGELIST, 0, 0)));
  CHECK_FALSE(record.toolbarSkins[0].fontName.empty());
  CHECK(record.toolbarSkins[0].fontSize > 0);

  REQUIRE(record.containerSkins.size() == 1);
  const skin::ContainerSkinEntry& container = record.containerSkins[0];
  CHECK(container.hwnd == c.toolbar);
  CHECK(container.fillsBackground == 0);
  CHECK(container.fillAlpha == 0);
  CHECK(container.dirty == 1);
  RECT client;
  GetClientRect(c.toolbar, &client);
  CHECK(container.width == client.right);
  CHECK(container.height == client.bottom);
  CHECK(skin::GetPropIndex(c.toolbar, skin::kPropIndex) == 1);
  CHECK(skin::GetPropIndex(c.toolbar, skin::kPropWindowIndex) == window);
  // Messages reach the container procedure first, then the toolbar's.
  CHECK(GetWindowLongPtrW(c.toolbar, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(skin::ToolbarWindowProc));
  CHECK(skin::GetPropValue(c.toolbar, skin::kPropOldProc) == reinterpret_cast<LONG_PTR>(skin::ToolbarWindowProc));
}

TEST_CASE("the toolbar answers its edit box's colour message as the window answers its own") {
  GalleryFixture fixture;
  HWND edit = fixture.Controls().toolbarEdit;
  // The edit box inside is taken over for the gallery's window.
  CHECK(skin::GetPropIndex(edit, skin::kPropWindowIndex) == fixture.WindowIndex());
  HDC dc = GetDC(edit);
  const LRESULT brush = SendMessageW(fixture.Controls().toolbar, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(edit));
  ReleaseDC(edit, dc);
  CHECK(brush != 0);
  CHECK(reinterpret_cast<HANDLE>(brush) == skin::GetPropHandle(edit, skin::kPropColourBrush));
  CHECK(reinterpret_cast<HGDIOBJ>(brush) != GetStockObject(NULL_BRUSH));
}

TEST_CASE("the container answers WM_ERASEBKGND; the toolbar procedure below never sees it") {
  GalleryFixture fixture;
  HWND toolbar = fixture.Controls().toolbar;
  skin::SkinWindowEntry& record = fixture.Record();
  // The toolbar procedure would take its dirty flag from the window's active flag.
  record.toolbarSkins[0].dirty = 0;
  record.moving = 0;
  record.active = 1;
  HDC dc = GetDC(toolbar);
  CHECK(SendMessageW(toolbar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 1);
  ReleaseDC(toolbar, dc);
  CHECK(record.toolbarSkins[0].dirty == 0);
}

TEST_CASE("releasing a window renumbers the next window's controls of every kind") {
  GalleryFixture first(1, 20, 20);
  GalleryFixture second(1, 60, 60);
  // The second window must stand directly behind the first, or its move by one place could not be
  // foreseen.
  REQUIRE(second.WindowIndex() == first.WindowIndex() + 1);
  const int before = first.WindowIndex();
  // Only the gallery is destroyed; the fixture and its skinStartup live on to the end of the test.
  // After this line first.Window() must not be called, since it goes through the empty pointer. If
  // the windows had indexes 1 and 2, the second one now has 1, and its controls' properties must
  // follow.
  first.gallery.reset();
  CHECK(second.WindowIndex() == before);
  const auto& c = second.Controls();
  for (HWND control : {c.dropDownList, c.verticalTrackbar, c.verticalProgressBar, c.horizontalUpDown, c.toolbar})
    CHECK(skin::GetPropIndex(control, skin::kPropWindowIndex) == before);
  // The toolbar's second window property is renumbered separately from kPropWindowIndex, so it
  // needs its own check.
  CHECK(skin::GetPropIndex(c.toolbar, skin::kPropToolbarWindowIndex) == before);
}
