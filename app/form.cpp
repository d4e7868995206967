#include "app/form.h"

#include <commctrl.h>

#include "text/wide_text.h"
#include "ui/list_view.h"
#include "ui/transparent_label.h"
#include "ui/window_class.h"

namespace app {
namespace {

constexpr wchar_t kFormClass[] = L"TarnwickForm";
constexpr int kFirstControlId = 1000;
constexpr UINT_PTR kKeyHookId = 1;
// Posted by Create once the window is on screen; runs the shown handler.
constexpr UINT kShownMessage = WM_APP + 1;
// Posted when a drop-down list's choice ends; wParam: the control's index. Runs the
// choice-ended handler once the list's notifications of that step are all in, so
// the handler sees the choice the step made.
constexpr UINT kChoiceEndedMessage = WM_APP + 2;

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassFor(ControlKind kind) {
  constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  switch (kind) {
    case ControlKind::Edit:
      return {L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::MultiLineEdit:
      return {L"EDIT",
              child | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
              WS_EX_CLIENTEDGE};
    case ControlKind::Button:
      return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::CheckBox:
      return {L"BUTTON", child | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::TransparentLabel:
      return {ui::kTransparentLabelClass, child, WS_EX_TRANSPARENT};
    case ControlKind::ReportList:
      return {WC_LISTVIEWW, child | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, WS_EX_CLIENTEDGE};
    case ControlKind::PictureButton:
      return {L"BUTTON", child | BS_PUSHBUTTON | BS_BITMAP | BS_FLAT, 0};
    case ControlKind::DropDownList:
      return {WC_COMBOBOXW, child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::ProgressBar:
      return {PROGRESS_CLASSW, child, 0};
  }
  return {L"STATIC", child, 0};
}

// Windows that are already disabled are left out, so that ending the modal window does not enable
// them by mistake.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The result lists: report view, five left-aligned columns, full-row selection,
// grid lines, clickable but fixed headers, black on white.
void SetUpReportList(HWND list) {
  const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES |
                         LVS_EX_INFOTIP;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
  // 名称 and 地址 keep more than two thirds of the list; a code is 4 to 6 characters, a
  // state at most 失效·不存在 or ? 未知·请求过快, and each header reads whole.
  const ui::ListColumn columns[] = {{"序号", 40}, {"名称", 270}, {"地址", 190}, {"提取码", 56}, {"状态", 96}};
  for (int i = 0; i < 5; ++i) ui::ListAddColumn(list, i, columns[i]);
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
  SendMessageW(list, LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
}

}  // namespace

// The record count is read from spec_, which is declared first and so already holds the moved
// table. Neither vector changes size later, so one index fits both.
Form::Form(FormSpec spec) : spec_(std::move(spec)), controls_(spec_.controls.size()) {}

// The window goes while the members still exist, because its last messages run handlers and touch
// the records.
Form::~Form() {
  if (hwnd_) DestroyWindow(hwnd_);
}

// The first match wins if a name occurs twice; -1 means there is no such control.
int Form::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < spec_.controls.size(); ++i) {
    if (name == spec_.controls[i].name) return static_cast<int>(i);
  }
  return -1;
}

// Null for an unknown name, and also before the window is created and after it is gone.
HWND Form::Control(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? nullptr : controls_[index].hwnd;
}

// Handlers live in the records, not in the windows, so they can be bound before Create. A new
// handler replaces the old one, and an unknown name is ignored without any sign.
void Form::OnClicked(std::string_view control, Handler handler) {
  if (const int index = IndexOf(control); index >= 0) controls_[index].clicked = std::move(handler);
}

void Form::OnKeyPressed(std::string_view control, KeyHandler handler) {
  if (const int index = IndexOf(control); index >= 0) controls_[index].keyPressed = std::move(handler);
}

void Form::OnTextChanged(std::string_view control, Handler handler) {
  if (const int index = IndexOf(control); index >= 0) controls_[index].textChanged = std::move(handler);
}

void Form::OnSelectionChanged(std::string_view control, Handler handler) {
  if (const int index = IndexOf(control); index >= 0) controls_[index].selectionChanged = std::move(handler);
}

void Form::OnChoiceEnded(std::string_view control, Handler handler) {
  if (const int index = IndexOf(control); index >= 0) controls_[index].choiceEnded = std::move(handler);
}

void Form::OnNotified(std::string_view control, NotifyHandler handler) {
  if (const int index = IndexOf(control); index >= 0) controls_[index].notified = std::move(handler);
}

void Form::OnCustomDraw(std::string_view control, CustomDrawHandler handler) {
  if (const int index = IndexOf(control); index >= 0) controls_[index].customDraw = std::move(handler);
}

bool Form::Create(HWND owner) {
  if (hwnd_) return true;
  const bool registered =
      ui::RegisterWindowClassOnce({.name = kFormClass,
                                   .windowProc = WindowProc,
                                   .style = CS_DBLCLKS,
                                   .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)}) &&
      ui::RegisterTransparentLabelClass();
  if (!registered) return false;
  // No system frame or caption: the client area is the whole window.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU;
  if (spec_.minimizeBox) style |= WS_MINIMIZEBOX;
  if (spec_.maximizeBox) style |= WS_MAXIMIZEBOX;
  HWND hwnd = CreateWindowExW(WS_EX_APPWINDOW, kFormClass, text::WideArg(spec_.title).Get(), style, spec_.x,
                              spec_.y, spec_.width, spec_.height, owner, nullptr,
                              GetModuleHandleW(nullptr), this);
  if (!hwnd) return false;
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  if (shown_) PostMessageW(hwnd, kShownMessage, 0, 0);
  return true;
}

void Form::ShowModal() {
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow,
                    reinterpret_cast<LPARAM>(&disabledByModal_));
  for (HWND window : disabledByModal_) EnableWindow(window, FALSE);

  if (Create()) {
    MSG msg;
    while (hwnd_) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) {
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // let the outer loop end too
        break;
      }
      if (hwnd_ && IsDialogMessageW(hwnd_, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  Close();
  EnableDisabledWindows();
}

// Called while the modal window is still alive, so that activation passes back to
// the window the user came from instead of to another program.
void Form::EnableDisabledWindows() {
  for (auto it = disabledByModal_.rbegin(); it != disabledByModal_.rend(); ++it) {
    // A collected window may have been destroyed while the modal one was open.
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  }
  if (!disabledByModal_.empty() && IsWindow(disabledByModal_.front()))
    SetActiveWindow(disabledByModal_.front());
  // Emptying the list makes a repeated call harmless.
  disabledByModal_.clear();
}

void Form::Close() {
  if (hwnd_) DestroyWindow(hwnd_);
}

HWND Form::CreateControl(const ControlSpec& spec, int index) {
  const ControlClass cls = ClassFor(spec.kind);
  DWORD style = cls.style;
  if (spec.visible) style |= WS_VISIBLE;
  if (!spec.enabled) style |= WS_DISABLED;
  HWND control = CreateWindowExW(cls.exStyle, cls.className, text::WideArg(spec.text).Get(), style, spec.x, spec.y,
                                 spec.width, spec.height, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  switch (spec.kind) {
    case ControlKind::ReportList:
      SetUpReportList(control);
      break;
    case ControlKind::PictureButton: {
      ui::UniqueBitmap picture(static_cast<HBITMAP>(
          LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(spec.pictureId), IMAGE_BITMAP, 0, 0, 0)));
      SendMessageW(control, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.Get()));
      pictures_.push_back(std::move(picture));
      break;
    }
    case ControlKind::Edit:
    case ControlKind::MultiLineEdit:
      SetWindowSubclass(control, KeyHookProc, kKeyHookId, reinterpret_cast<DWORD_PTR>(this));
      break;
    default:
      break;
  }
  return control;
}

void Form::OnCreate() {
  font_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, L"宋体"));
  for (size_t i = 0; i < spec_.controls.size(); ++i) {
    controls_[i].hwnd = CreateControl(spec_.controls[i], static_cast<int>(i));
  }
  ArrangeTabOrder();
  if (created_) created_();
}

// The dialog navigation walks the controls in their z-order, which is the order they
// were made in until a control is placed after another one here.
void Form::ArrangeTabOrder() {
  for (size_t i = 0; i < spec_.controls.size(); ++i) {
    if (!spec_.controls[i].tabAfter) continue;
    HWND after = Control(spec_.controls[i].tabAfter);
    if (controls_[i].hwnd && after) {
      SetWindowPos(controls_[i].hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void Form::OnCommand(WPARAM wParam) {
  const int index = static_cast<int>(LOWORD(wParam)) - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return;
  const ControlRecord& control = controls_[index];
  switch (HIWORD(wParam)) {
    case BN_CLICKED:
      if (control.clicked) control.clicked();
      break;
    case EN_CHANGE:
      if (control.textChanged) control.textChanged();
      break;
    case CBN_SELCHANGE:
      if (spec_.controls[index].kind == ControlKind::DropDownList && control.selectionChanged)
        control.selectionChanged();
      break;
    // Not CBN_SELENDOK: a closed list sends it for every arrow key.
    case CBN_CLOSEUP:
    case CBN_KILLFOCUS:
      if (spec_.controls[index].kind == ControlKind::DropDownList && control.choiceEnded)
        PostMessageW(hwnd_, kChoiceEndedMessage, static_cast<WPARAM>(index), 0);
      break;
    default:
      break;
  }
}

void Form::OnChoiceEndedMessage(WPARAM index) {
  if (index >= controls_.size()) return;
  const Handler handler = controls_[index].choiceEnded;  // may outlive a rebind
  if (handler) handler();
}

void Form::OnNotify(NMHDR& notification) {
  const int index = static_cast<int>(notification.idFrom) - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return;
  if (controls_[index].hwnd != notification.hwndFrom) return;
  const NotifyHandler handler = controls_[index].notified;  // may outlive a rebind
  if (handler) handler(notification);
}

LRESULT Form::OnCustomDrawNotify(NMHDR& notification) {
  const int index = static_cast<int>(notification.idFrom) - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return CDRF_DODEFAULT;
  if (controls_[index].hwnd != notification.hwndFrom || !controls_[index].customDraw) return CDRF_DODEFAULT;
  return controls_[index].customDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(notification));
}

// The dialog navigation turns Enter into IDOK before a list view sees the key; the
// list with the focus is told about the key as if it had seen it. (A subclass that
// let the key through would cost every message to the list a property lookup.)
void Form::OnEnterKey() {
  HWND focus = GetFocus();
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].hwnd != focus || spec_.controls[i].kind != ControlKind::ReportList) continue;
    // The header is the structure's first member, so a handler that gets the NMHDR can cast it
    // back to NMLVKEYDOWN and read the key.
    NMLVKEYDOWN key{};
    key.hdr = {focus, static_cast<UINT_PTR>(kFirstControlId + static_cast<int>(i)),
               static_cast<UINT>(LVN_KEYDOWN)};
    key.wVKey = VK_RETURN;
    OnNotify(key.hdr);
    return;
  }
}

// WM_DESTROY comes before the child windows are destroyed, so the handler can still read the
// controls. The other windows are enabled first.
void Form::OnDestroy() {
  EnableDisabledWindows();
  if (destroying_) destroying_();
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_COMMAND:
      if (lParam != 0) {
        OnCommand(wParam);
      } else if (LOWORD(wParam) == IDOK) {
        OnEnterKey();
      } else if (LOWORD(wParam) == IDCANCEL && escape_) {
        escape_();
      }
      return 0;
    case WM_NOTIFY: {
      NMHDR& notification = *reinterpret_cast<NMHDR*>(lParam);
      if (notification.code == static_cast<UINT>(NM_CUSTOMDRAW)) return OnCustomDrawNotify(notification);
      OnNotify(notification);
      // No row holds data to free, so a list emptied at once need not report each
      // of its rows (thousands of notifications when a new search clears the list).
      return notification.code == static_cast<UINT>(LVN_DELETEALLITEMS) ? TRUE : 0;
    }
    case kShownMessage:
      if (shown_) shown_();
      return 0;
    case kChoiceEndedMessage:
      OnChoiceEndedMessage(wParam);
      return 0;
    case WM_PRINTCLIENT:
      return 0;  // the background is all there is, and WM_ERASEBKGND paints it
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    for (ControlRecord& control : form->controls_) control.hwnd = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT CALLBACK Form::KeyHookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR formPointer) {
  auto* form = reinterpret_cast<Form*>(formPointer);
  // The id leads back to the table index, just as for commands, so one hook procedure serves all
  // the edit boxes.
  const int index = GetDlgCtrlID(hwnd) - kFirstControlId;
  const bool bound = index >= 0 && index < static_cast<int>(form->controls_.size()) &&
                     form->controls_[index].keyPressed;
  switch (message) {
    // lParam is null when the query is not about a particular message, so it is tested before
    // being read.
    case WM_GETDLGCODE:
      // Enter must reach a bound edit box instead of the dialog navigation.
      if (bound && lParam && reinterpret_cast<MSG*>(lParam)->message == WM_KEYDOWN &&
          reinterpret_cast<MSG*>(lParam)->wParam == VK_RETURN) {
        return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTMESSAGE;
      }
      break;
    case WM_KEYDOWN:
      if (bound) {
        const KeyHandler handler = form->controls_[index].keyPressed;  // may outlive a rebind
        // A handler that returns false lets the key go on to the edit box.
        if (handler(static_cast<int>(wParam))) return 0;
      }
      break;
    case WM_CHAR:
      // A single-line edit beeps at the Enter character it cannot insert.
      if (bound && wParam == '\r' && form->spec_.controls[index].kind == ControlKind::Edit) return 0;
      break;
    case WM_NCDESTROY:
      // The hook is taken off before the window disappears; the message itself still goes down the
      // chain below.
      RemoveWindowSubclass(hwnd, KeyHookProc, kKeyHookId);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace app
