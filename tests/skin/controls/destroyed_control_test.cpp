// A control destroyed while its skinned window lives: the window record lets go of it
// (its entry, the overlays it kept, the brush and bitmap of its colour answers), and
// the controls beside it keep theirs.
#include <algorithm>
#include <string>
#include <vector>

#include "doctest.h"
#include "skin/controls/control_skin_entry_points.h"
#include "tests/skin/controls/skinned_window_fixture.h"

using skintest::ControlSpec;
using skintest::SkinnedWindowFixture;

namespace {

template <typename Entry>
bool ListNames(const std::vector<Entry>& list, HWND window) {
  return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.hwnd == window; });
}

template <typename Entry>
bool OverlaysName(const std::vector<Entry>& list, HWND window) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Entry& e) { return e.verticalOverlay == window || e.horizontalOverlay == window; });
}

bool ColoursName(const skin::SkinWindowEntry& r, HWND window) {
  return std::any_of(r.controlColours.begin(), r.controlColours.end(),
                     [&](const skin::ControlColourObjects& c) { return c.control == window; });
}

// Whether anything in the record still names `window`.
bool RecordNames(const skin::SkinWindowEntry& r, HWND window) {
  return ListNames(r.buttonSkins, window) || ListNames(r.editSkins, window) || ListNames(r.listSkins, window) ||
         ListNames(r.trackbarSkins, window) || ListNames(r.progressSkins, window) ||
         ListNames(r.comboSkins, window) || ListNames(r.upDownSkins, window) || ListNames(r.headerSkins, window) ||
         ListNames(r.toolbarSkins, window) || ListNames(r.staticSkins, window) ||
         ListNames(r.containerSkins, window) || OverlaysName(r.editSkins, window) ||
         OverlaysName(r.listSkins, window) || ColoursName(r, window);
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The control, the windows inside it and the overlays the record keeps for it.
std::vector<HWND> WindowsOf(const skin::SkinWindowEntry& r, HWND control) {
  std::vector<HWND> windows{control};
  EnumChildWindows(control, AddWindow, reinterpret_cast<LPARAM>(&windows));
  auto addOverlays = [&](const auto& list) {
    for (const auto& e : list) {
      if (e.hwnd != control) continue;
      if (e.verticalOverlay) windows.push_back(e.verticalOverlay);
      if (e.horizontalOverlay) windows.push_back(e.horizontalOverlay);
    }
  };
  addOverlays(r.editSkins);
  addOverlays(r.listSkins);
  return windows;
}

// The brush of a colour answer the window made for `control`.
HGDIOBJ ColourAnswer(HWND window, HWND control, UINT message) {
  HDC dc = GetDC(control);
  const LRESULT brush =
      SendMessageW(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  ReleaseDC(control, dc);
  return reinterpret_cast<HGDIOBJ>(brush);
}

void InitAllControlClasses() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                                      ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
}

}  // namespace

TEST_CASE("a control destroyed while its window lives leaves nothing of itself in the window record") {
  InitAllControlClasses();
  struct Case {
    const char* kind;
    ControlSpec spec;
    UINT colourMessage;
    bool isStatic = false;  // static texts are taken over on request (message boxes do)
  };
  const Case cases[] = {
      {"push button", {"BUTTON", "确定", BS_PUSHBUTTON, 0, 0, 0, 80, 24}, WM_CTLCOLORBTN},
      {"check box", {"BUTTON", "全部", BS_AUTOCHECKBOX, 0, 0, 0, 80, 20}, WM_CTLCOLORSTATIC},
      {"edit box", {"EDIT", "", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 0, 0, 150, 24}, WM_CTLCOLOREDIT},
      {"multi-line edit box with an overlay",
       {"EDIT", "a", WS_VSCROLL | ES_MULTILINE, WS_EX_CLIENTEDGE, 0, 0, 150, 80},
       WM_CTLCOLOREDIT},
      {"list box with an overlay", {"LISTBOX", "", WS_VSCROLL | LBS_NOTIFY, WS_EX_CLIENTEDGE, 0, 0, 150, 80},
       WM_CTLCOLORLISTBOX},
      {"report list view and its header",
       {WC_LISTVIEWA, "", LVS_REPORT, WS_EX_CLIENTEDGE, 0, 0, 200, 80},
       WM_CTLCOLORSTATIC},
      {"trackbar", {TRACKBAR_CLASSA, "", TBS_AUTOTICKS, 0, 0, 0, 150, 30}, WM_CTLCOLORSTATIC},
      {"progress bar", {PROGRESS_CLASSA, "", 0, 0, 0, 0, 150, 18}, WM_CTLCOLORSTATIC},
      {"up-down control", {UPDOWN_CLASSA, "", 0, 0, 0, 0, 18, 24}, WM_CTLCOLORSTATIC},
      {"drop-down combo box and its edit field", {"COMBOBOX", "", CBS_DROPDOWN, 0, 0, 0, 150, 120},
       WM_CTLCOLORSTATIC},
      {"static text", {"STATIC", "资源数：0", SS_LEFT, 0, 0, 0, 150, 20}, WM_CTLCOLORSTATIC, true},
      {"toolbar", {TOOLBARCLASSNAMEA, "", CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, 0, 0, 200, 28},
       WM_CTLCOLORSTATIC},
  };
  for (const Case& c : cases) {
    const std::string kind = c.kind;
    CAPTURE(kind);
    SkinnedWindowFixture fixture;
    ControlSpec first = c.spec, second = c.spec;
    first.x = second.x = 20;
    first.y = 40;
    second.y = 200;
    HWND doomed = fixture.Add(first);
    HWND kept = fixture.Add(second);
    fixture.SkinAndShow();
    if (c.isStatic) skin::SkinStatics(fixture.Index(), fixture.window, 6);
    const skin::SkinWindowEntry& record = fixture.Record();
    REQUIRE(RecordNames(record, doomed));
    REQUIRE(RecordNames(record, kept));
    const HGDIOBJ brush = ColourAnswer(fixture.window, doomed, c.colourMessage);
    ColourAnswer(fixture.window, kept, c.colourMessage);
    const std::vector<HWND> gone = WindowsOf(record, doomed);

    DestroyWindow(doomed);
    for (HWND window : gone) {
      CAPTURE(window);
      CHECK_FALSE(RecordNames(record, window));
    }
    if (brush && brush != GetStockObject(NULL_BRUSH)) CHECK(GetObjectType(brush) == 0);
    CHECK(RecordNames(record, kept));
    CHECK(ColoursName(record, kept));
    fixture.Settle();  // the window's repaints walk the lists
    CHECK(IsWindow(kept));
  }
}

TEST_CASE("the buttons beside a destroyed one keep their entries and still work") {
  SkinnedWindowFixture fixture;
  HWND first = fixture.Add({"BUTTON", "一", BS_PUSHBUTTON, 0, 20, 40, 80, 24});
  HWND second = fixture.Add({"BUTTON", "二", BS_PUSHBUTTON, 0, 20, 80, 80, 24});
  fixture.SkinAndShow();
  const skin::SkinWindowEntry& record = fixture.Record();
  REQUIRE(skin::GetPropIndex(second, skin::kPropIndex) == 2);

  DestroyWindow(first);
  CHECK(record.buttonSkins.size() == 2);  // entries keep their places
  CHECK(record.buttonSkins[0].hwnd == nullptr);
  CHECK(skin::GetPropIndex(second, skin::kPropIndex) == 2);
  CHECK(record.buttonSkins[1].hwnd == second);
  SendMessageW(second, BM_CLICK, 0, 0);
  CHECK(fixture.clicks == 1);
}

TEST_CASE("a container passes on a WM_DRAWITEM that carries no item") {
  InitAllControlClasses();
  SkinnedWindowFixture fixture;
  HWND toolbar = fixture.Add(
      {TOOLBARCLASSNAMEA, "", CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, 20, 40, 300, 28});
  CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 4, 3, 100, 20, toolbar, nullptr,
                  GetModuleHandleW(nullptr), nullptr);
  fixture.SkinAndShow();
  REQUIRE(ListNames(fixture.Record().containerSkins, toolbar));
  SendMessageW(toolbar, WM_DRAWITEM, 0, 0);
  CHECK(IsWindow(toolbar));
}
