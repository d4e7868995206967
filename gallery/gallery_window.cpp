#include "gallery/gallery_window.h"

#include <array>

#include "gallery/gallery_skin.h"
#include "skin/window/window_dc.h"
#include "ui/scoped_handles.h"
#include "ui/window_class.h"

namespace gallery {

namespace {

constexpr wchar_t kClassName[] = L"TarnwickControlGallery";
constexpr int kWidth = 660;
constexpr int kHeight = 470;
constexpr int kIconSize = 16;
constexpr int kToolbarEditWidth = 110;
// The colour that turns transparent when the strip enters the image list. No picture may be drawn
// in it, or that part would vanish.
constexpr COLORREF kIconKey = RGB(255, 0, 255);

HINSTANCE Module() { return GetModuleHandleW(nullptr); }

struct ChildSpec {
  const wchar_t* className;
  const wchar_t* text;
  DWORD style;
  int x, y, width, height;
};

HWND AddChild(HWND parent, HFONT font, const ChildSpec& spec, DWORD exStyle = 0) {
  HWND child = CreateWindowExW(exStyle, spec.className, spec.text, WS_CHILD | WS_VISIBLE | spec.style, spec.x,
                               spec.y, spec.width, spec.height, parent, nullptr, Module(), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// Five small pictures side by side on the key colour: a blue disc, a green square, an
// orange triangle, a red diamond and a purple bar.
ui::UniqueBitmap DrawToolbarPictures() {
  ui::UniqueDc dc;
  ui::UniqueBitmap strip;
  {
    skin::ScopedWindowDc screen(nullptr);
    dc.Reset(CreateCompatibleDC(screen.Get()));
    // Made from the screen DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    strip.Reset(CreateCompatibleBitmap(screen.Get(), kIconSize * 5, kIconSize));
  }
  // Declared after the DC and the bitmap, so it is destroyed before the DC and has ended by the
  // time the caller uses the strip.
  ui::ScopedSelection stripInDc(dc.Get(), strip.Get());
  {
    ui::UniqueBrush key(CreateSolidBrush(kIconKey));
    RECT all{0, 0, kIconSize * 5, kIconSize};
    FillRect(dc.Get(), &all, key.Get());
  }
  ui::ScopedSelection pen(dc.Get(), GetStockObject(BLACK_PEN));
  const std::array<COLORREF, 5> colours = {RGB(40, 110, 220), RGB(40, 170, 70), RGB(240, 140, 20),
                                           RGB(210, 40, 40), RGB(140, 60, 190)};
  for (int i = 0; i < 5; ++i) {
    ui::UniqueBrush fill(CreateSolidBrush(colours[i]));
    // Declared after the brush, so the selection ends before the brush is deleted on each turn.
    ui::ScopedSelection fillInDc(dc.Get(), fill.Get());
    // Each picture keeps to its own 16-pixel cell: the diamond, i = 3, starts at x = 48 and spans
    // 49 to 63.
    const int x = i * kIconSize;
    switch (i) {
      case 0:
        Ellipse(dc.Get(), x + 1, 1, x + 15, 15);
        break;
      case 1:
        Rectangle(dc.Get(), x + 2, 2, x + 14, 14);
        break;
      case 2: {
        const POINT triangle[] = {{x + 8, 1}, {x + 15, 14}, {x + 1, 14}};
        Polygon(dc.Get(), triangle, 3);
        break;
      }
      case 3: {
        const POINT diamond[] = {{x + 8, 1}, {x + 15, 8}, {x + 8, 15}, {x + 1, 8}};
        Polygon(dc.Get(), diamond, 4);
        break;
      }
      default:
        Rectangle(dc.Get(), x + 1, 5, x + 15, 11);
    }
  }
  return strip;
}

void FillListView(HWND list) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const std::array<std::pair<const wchar_t*, int>, 3> columns = {
      {{L"序号", 50}, {L"名称", 110}, {L"地址", 130}}};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(columns[i].first);
    column.cx = columns[i].second;
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  const std::array<std::array<const wchar_t*, 3>, 3> rows = {{{L"1", L"风景照片合集", L"pan.example.com/s/1a"},
                                                           {L"2", L"课程讲义", L"pan.example.com/s/2b"},
                                                           {L"3", L"旅行视频", L"pan.example.com/s/3c"}}};
  for (int r = 0; r < 3; ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(rows[r][0]);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int c = 1; c < 3; ++c) {
      item.iSubItem = c;
      item.pszText = const_cast<wchar_t*>(rows[r][c]);
      SendMessageW(list, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
  }
}

void FillCombo(HWND combo, int selection) {
  for (const wchar_t* text : {L"百度网盘", L"阿里云盘", L"天翼云盘", L"夸克网盘"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageW(combo, CB_SETCURSEL, selection, 0);
}

HWND AddTrackbar(HWND parent, HFONT font, DWORD style, int x, int y, int width, int height, int pos) {
  HWND trackbar = AddChild(parent, font, {TRACKBAR_CLASSW, L"", style, x, y, width, height});
  SendMessageW(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(trackbar, TBM_SETPOS, TRUE, pos);
  return trackbar;
}

HWND AddProgressBar(HWND parent, HFONT font, DWORD style, int x, int y, int width, int height, int low, int high,
                    int pos) {
  HWND bar = AddChild(parent, font, {PROGRESS_CLASSW, L"", style, x, y, width, height});
  SendMessageW(bar, PBM_SETRANGE32, low, high);
  SendMessageW(bar, PBM_SETPOS, pos, 0);
  return bar;
}

}  // namespace

std::unique_ptr<ControlGallery> ControlGallery::Create(int skinControls, int x, int y) {
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                    ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&classes);
  if (!ui::RegisterWindowClassOnce({kClassName, WindowProc, CS_DBLCLKS, 0,
                                    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)}))
    return nullptr;
  std::unique_ptr<ControlGallery> gallery(new ControlGallery);
  gallery->window_ = CreateWindowExW(0, kClassName, L"控件一览", WS_POPUP | WS_MINIMIZEBOX, x, y, kWidth, kHeight,
                                     nullptr, nullptr, Module(), gallery.get());
  if (!gallery->window_) return nullptr;
  gallery->font_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体"));
  gallery->CreateControls();
  SkinGalleryWindow(gallery->window_, skinControls);
  ShowWindow(gallery->window_, SW_SHOWNOACTIVATE);
  UpdateWindow(gallery->window_);
  return gallery;
}

ControlGallery::~ControlGallery() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

LRESULT CALLBACK ControlGallery::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* gallery = reinterpret_cast<ControlGallery*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_DESTROY && gallery) {
    gallery->window_ = nullptr;
    if (gallery->quitOnClose_) PostQuitMessage(0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void ControlGallery::CreateControls() {
  const HWND w = window_;
  const HFONT f = font_.Get();
  GalleryControls& c = controls_;
  CreateToolbar();

  c.pushButton = AddChild(w, f, {L"BUTTON", L"普通按钮", BS_PUSHBUTTON | WS_TABSTOP, 20, 75, 90, 26});
  c.disabledButton = AddChild(w, f, {L"BUTTON", L"禁用按钮", BS_PUSHBUTTON | WS_DISABLED, 120, 75, 90, 26});
  c.checkedBox = AddChild(w, f, {L"BUTTON", L"已勾选", BS_AUTOCHECKBOX | WS_TABSTOP, 20, 110, 80, 20});
  c.uncheckedBox = AddChild(w, f, {L"BUTTON", L"未勾选", BS_AUTOCHECKBOX | WS_TABSTOP, 105, 110, 80, 20});
  c.disabledBox = AddChild(w, f, {L"BUTTON", L"禁用", BS_AUTOCHECKBOX | WS_DISABLED, 190, 110, 80, 20});
  SendMessageW(c.checkedBox, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(c.disabledBox, BM_SETCHECK, BST_CHECKED, 0);
  c.firstRadio = AddChild(w, f, {L"BUTTON", L"单选一", BS_AUTORADIOBUTTON | WS_GROUP, 20, 135, 80, 20});
  c.secondRadio = AddChild(w, f, {L"BUTTON", L"单选二", BS_AUTORADIOBUTTON, 105, 135, 80, 20});
  SendMessageW(c.firstRadio, BM_SETCHECK, BST_CHECKED, 0);
  c.editBox = AddChild(w, f, {L"Edit", L"编辑框中的文字", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 20, 165, 200, 22});

  c.dropDownCombo = AddChild(w, f, {L"ComboBox", L"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 20, 197, 150, 200});
  FillCombo(c.dropDownCombo, 0);
  // The list opens downwards into free room: the simple box stands beside it, and the
  // list view begins below the tallest list the height given here allows.
  c.dropDownList = AddChild(w, f, {L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 20, 229, 150, 120});
  FillCombo(c.dropDownList, 1);
  c.simpleCombo = AddChild(w, f, {L"ComboBox", L"", CBS_SIMPLE | WS_TABSTOP, 180, 197, 140, 90});
  FillCombo(c.simpleCombo, 2);

  c.listView = AddChild(w, f, {WC_LISTVIEWW, L"", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 20, 360, 300, 95});
  FillListView(c.listView);

  c.trackbar = AddTrackbar(w, f, 0, 340, 75, 200, 30, 40);
  c.noTicksTrackbar = AddTrackbar(w, f, TBS_NOTICKS, 340, 110, 200, 30, 70);
  c.selectionTrackbar = AddTrackbar(w, f, TBS_ENABLESELRANGE, 340, 145, 200, 30, 50);
  SendMessageW(c.selectionTrackbar, TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
  c.verticalTrackbar = AddTrackbar(w, f, TBS_VERT, 560, 75, 30, 150, 30);

  c.progressBar = AddProgressBar(w, f, 0, 340, 190, 200, 18, 0, 100, 50);
  c.offsetRangeProgressBar = AddProgressBar(w, f, 0, 340, 215, 200, 18, 10, 20, 15);
  c.verticalProgressBar = AddProgressBar(w, f, PBS_VERTICAL, 610, 75, 18, 150, 0, 100, 70);

  c.upDown = AddChild(w, f, {UPDOWN_CLASSW, L"", 0, 340, 245, 17, 30});
  SendMessageW(c.upDown, UDM_SETRANGE32, 0, 10);
  c.buddyEdit = AddChild(w, f, {L"Edit", L"12", ES_NUMBER | WS_BORDER, 370, 249, 60, 22});
  c.buddyUpDown = AddChild(w, f, {UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 0, 0});
  SendMessageW(c.buddyUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(c.buddyEdit), 0);
  SendMessageW(c.buddyUpDown, UDM_SETRANGE32, 0, 99);
  SendMessageW(c.buddyUpDown, UDM_SETPOS32, 0, 12);
  c.horizontalUpDown = AddChild(w, f, {UPDOWN_CLASSW, L"", UDS_HORZ, 460, 250, 40, 20});
}

void ControlGallery::CreateToolbar() {
  GalleryControls& c = controls_;
  c.toolbar = AddChild(window_, font_.Get(),
                       {TOOLBARCLASSNAMEW, L"", TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                                   CCS_NODIVIDER,
                        10, 32, 640, 30});
  SendMessageW(c.toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(c.toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  toolbarImages_.Reset(ImageList_Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 5, 0));
  const ui::UniqueBitmap pictures = DrawToolbarPictures();
  ImageList_AddMasked(toolbarImages_.Get(), pictures.Get(), kIconKey);
  SendMessageW(c.toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarImages_.Get()));
  // Room for a text drawn in a slightly wider font than the toolbar measured it in.
  SendMessageW(c.toolbar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(62, 120));

  const auto text = [](const wchar_t* s) { return reinterpret_cast<INT_PTR>(s); };
  TBBUTTON buttons[kToolbarButtonCount] = {
      {0, 101, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, text(L"新建")},
      {1, 102, TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECK, {}, 0, text(L"锁定")},
      {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0},
      {2, 103, 0, BTNS_BUTTON, {}, 0, text(L"保存")},
      {3, 104, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 0, text(L"打开")},
      {4, 105, 0, BTNS_DROPDOWN, {}, 0, text(L"导出")},
      {0, 106, TBSTATE_ENABLED | TBSTATE_INDETERMINATE, BTNS_WHOLEDROPDOWN, {}, 0, text(L"更多")},
      {kToolbarEditWidth, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0},
  };
  SendMessageW(c.toolbar, TB_ADDBUTTONSW, kToolbarButtonCount, reinterpret_cast<LPARAM>(buttons));
  RECT place{};
  SendMessageW(c.toolbar, TB_GETITEMRECT, kToolEditPlace, reinterpret_cast<LPARAM>(&place));
  c.toolbarEdit = AddChild(c.toolbar, font_.Get(),
                           {L"Edit", L"工具栏编辑框", ES_AUTOHSCROLL | WS_BORDER, place.left + 4, place.top + 3,
                            kToolbarEditWidth - 8, place.bottom - place.top - 6});
}

void ControlGallery::ShowInteractiveStates() {
  RECT upDown;
  GetWindowRect(controls_.upDown, &upDown);
  SetCursorPos(upDown.left + 8, upDown.bottom - 6);
  // The up-down control sees the mouse before the open list captures it.
  const DWORD until = GetTickCount() + 200;
  MSG message;
  while (GetTickCount() < until) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
  SendMessageW(controls_.toolbar, TB_SETHOTITEM, kToolNew, 0);
  SendMessageW(controls_.dropDownList, CB_SHOWDROPDOWN, TRUE, 0);
}

}  // namespace gallery
