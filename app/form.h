#pragma once
// The small form engine: a window and its controls are described as a table, created
// with CreateWindowExW (texts GBK, converted by code page 936), and their events bound to handler routines. Controls keep
// their form names and are looked up by them.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/scoped_handles.h"

namespace app {

enum class ControlKind {
  Edit,              // single line
  MultiLineEdit,     // Enter inserts a line break; vertical scroll bar
  Button,
  CheckBox,
  TransparentLabel,  // draws its text onto what lies behind it
  ReportList,        // report list view with the result columns
  PictureButton,     // small flat button showing a bitmap resource
  DropDownList,      // a list that drops down; `height` is how far it drops
  ProgressBar,
};

struct ControlSpec {
  const char* name;
  ControlKind kind;
  const char* text = "";
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  bool enabled = true;
  int pictureId = 0;  // PictureButton: bitmap resource of the program
  // Where the control comes in the Tab order: after this control (null: in table
  // order). Controls keep their table place, so their identifiers stay as they were.
  const char* tabAfter = nullptr;
};

struct FormSpec {
  const char* title;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool minimizeBox = false;
  bool maximizeBox = false;
  std::vector<ControlSpec> controls;
};

class Form {
 public:
  using Handler = std::function<void()>;
  // Returns true when the key was handled and must not reach the control.
  using KeyHandler = std::function<bool(int keyCode)>;
  // A notification (WM_NOTIFY) a control sent, e.g. a list view's NM_DBLCLK; the
  // handler may fill in what the notification asks for (LVN_GETINFOTIP).
  using NotifyHandler = std::function<void(NMHDR& notification)>;
  // A report list's custom draw (NM_CUSTOMDRAW); what it returns is the answer.
  using CustomDrawHandler = std::function<LRESULT(NMLVCUSTOMDRAW& draw)>;

  explicit Form(FormSpec spec);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void OnCreated(Handler handler) { created_ = std::move(handler); }
  void OnDestroying(Handler handler) { destroying_ = std::move(handler); }
  // Runs once from the message loop after the window is first on screen.
  void OnShown(Handler handler) { shown_ = std::move(handler); }
  void OnClicked(std::string_view control, Handler handler);
  void OnKeyPressed(std::string_view control, KeyHandler handler);
  void OnTextChanged(std::string_view control, Handler handler);
  // A drop-down list's choice changed (by the user): each arrow key on a closed list
  // is a change.
  void OnSelectionChanged(std::string_view control, Handler handler);
  // A drop-down list's choice ended: the dropped list closed, or the focus left the
  // control. Runs after the changes of that step; may run more than once for one end.
  void OnChoiceEnded(std::string_view control, Handler handler);
  // Esc in the window, whichever of its controls has the focus (the dialog
  // navigation of the window's message loop turns it into IDCANCEL).
  void OnEscape(Handler handler) { escape_ = std::move(handler); }
  // A report list bound here also hears of Enter (as LVN_KEYDOWN) while it has
  // the focus, although the dialog navigation takes that key.
  void OnNotified(std::string_view control, NotifyHandler handler);
  void OnCustomDraw(std::string_view control, CustomDrawHandler handler);

  // Creates the window and its controls, runs the created handler, then shows it.
  bool Create(HWND owner = nullptr);
  // Creates and shows the window, and keeps the caller here with the thread's other
  // windows disabled until the window is gone.
  void ShowModal();
  void Close();

  HWND Window() const { return hwnd_; }
  HWND Control(std::string_view name) const;
  const FormSpec& Spec() const { return spec_; }

 private:
  struct ControlRecord {
    HWND hwnd = nullptr;
    Handler clicked;
    Handler textChanged;
    Handler selectionChanged;
    Handler choiceEnded;
    KeyHandler keyPressed;
    NotifyHandler notified;
    CustomDrawHandler customDraw;
  };

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK KeyHookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  void OnCommand(WPARAM wParam);
  void OnNotify(NMHDR& notification);
  LRESULT OnCustomDrawNotify(NMHDR& notification);
  void OnChoiceEndedMessage(WPARAM index);
  void OnEnterKey();
  void ArrangeTabOrder();
  void OnDestroy();
  void EnableDisabledWindows();
  HWND CreateControl(const ControlSpec& spec, int index);
  int IndexOf(std::string_view name) const;

  FormSpec spec_;
  std::vector<ControlRecord> controls_;
  HWND hwnd_ = nullptr;
  ui::UniqueFont font_;
  std::vector<ui::UniqueBitmap> pictures_;
  std::vector<HWND> disabledByModal_;  // while shown modally
  Handler created_;
  Handler destroying_;
  Handler shown_;
  Handler escape_;
};

}  // namespace app
