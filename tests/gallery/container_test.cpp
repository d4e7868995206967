// Containers of one window: registration reuses the blank record, destroying one
// renumbers the others.
#include <windows.h>
#include <commctrl.h>

#include "doctest.h"
#include "gallery/gallery_skin.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/window/skin_startup.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"
#include "tests/support/message_pump.h"

namespace {

// A toolbar holding an edit box: the toolbar skin registers it as a container.
HWND AddToolbarWithEdit(HWND parent, int y) {
  HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE |
                                 CCS_NOPARENTALIGN | CCS_NODIVIDER, 10, y, 300, 28, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 4, 3, 100, 20, toolbar, nullptr,
                  GetModuleHandleW(nullptr), nullptr);
  return toolbar;
}

struct TwoToolbarWindow {
  TwoToolbarWindow() {
    window = CreateWindowExW(0, L"STATIC", L"容器", WS_POPUP, 100, 100, 400, 200, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    first = AddToolbarWithEdit(window, 40);
    second = AddToolbarWithEdit(window, 80);
    gallery::SkinGalleryWindow(window, 1);
    index = skin::FindSkinnedWindow(window);
  }
  ~TwoToolbarWindow() { DestroyWindow(window); }
  std::vector<skin::ContainerSkinEntry>& Containers() const { return skin::SkinWindowAt(index)->containerSkins; }

  // As the first member it is ready before the constructor makes any window, and it is torn down
  // after the destructor has destroyed them.
  skin::ScopedSkinStartup skinStartup;
  HWND window = nullptr;
  HWND first = nullptr;
  HWND second = nullptr;
  int index = 0;
};

}  // namespace

TEST_CASE("destroying a container renumbers the ones after it; an emptied list starts again at 1") {
  TwoToolbarWindow w;
  REQUIRE(w.index > 0);
  // Exactly two, so no blank record is left in front of the toolbars.
  REQUIRE(w.Containers().size() == 2);
  CHECK(w.Containers()[0].hwnd == w.first);  // the blank record, reused
  // The number kept on the window counts from 1: it is the position in the list plus one.
  CHECK(skin::GetPropIndex(w.first, skin::kPropIndex) == 1);
  CHECK(skin::GetPropIndex(w.second, skin::kPropIndex) == 2);

  // The second toolbar moves from position 0-based 1 to 0, so its stored number must follow from 2
  // to 1. Left at 2, it would point past the end of a list of one.
  DestroyWindow(w.first);
  REQUIRE(w.Containers().size() == 1);
  CHECK(w.Containers()[0].hwnd == w.second);
  CHECK(skin::GetPropIndex(w.second, skin::kPropIndex) == 1);

  DestroyWindow(w.second);
  CHECK(w.Containers().empty());

  HWND third = AddToolbarWithEdit(w.window, 120);
  // The third toolbar was made after the window was skinned, so it is registered by this call. It
  // must get number 1, not go on from the two destroyed ones.
  skin::SkinToolbars(w.index, w.window);
  REQUIRE(w.Containers().size() == 1);
  CHECK(w.Containers()[0].hwnd == third);
  CHECK(skin::GetPropIndex(third, skin::kPropIndex) == 1);
}

TEST_CASE("a toolbar is taken over once however often its parent's toolbars are skinned") {
  TwoToolbarWindow w;
  const size_t toolbars = skin::SkinWindowAt(w.index)->toolbarSkins.size();
  skin::SkinToolbars(w.index, w.window);
  CHECK(skin::SkinWindowAt(w.index)->toolbarSkins.size() == toolbars);
  // The toolbar still answers (a double take-over would recurse into itself).
  CHECK(SendMessageW(w.first, TB_BUTTONCOUNT, 0, 0) == 0);
  RedrawWindow(w.first, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
