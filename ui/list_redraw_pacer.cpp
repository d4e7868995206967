#include "ui/list_redraw_pacer.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/list_view.h"

namespace ui {
namespace {

// What an open frame lets through without being shown first: the appends themselves
// and questions that change nothing on the screen.
bool LeavesFrameOpen(UINT message) {
  switch (message) {
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
    case LVM_SETITEMTEXTA:
    case LVM_SETITEMTEXTW:
    case LVM_GETITEMCOUNT:
    case LVM_GETITEMTEXTA:
    case LVM_GETITEMTEXTW:
    case LVM_GETITEMA:
    case LVM_GETITEMW:
    case LVM_GETNEXTITEM:
    case LVM_GETHEADER:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_NULL:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
      return true;
    default:
      return false;
  }
}

// The pacer's own timer on its list: the pacer's address, which no list uses.
UINT_PTR FrameTimerId(const ListRedrawPacer* pacer) { return reinterpret_cast<UINT_PTR>(pacer); }

// The lists watched on this thread. Looked up for every message a watched list gets,
// so not kept in window properties: reading one is a call to the window server.
struct WatchedList {
  HWND list;
  WNDPROC previous;
  ListRedrawPacer* pacer;  // null once the pacer has gone away
};
thread_local std::vector<WatchedList> tWatchedLists;

// Answered by the pacer's procedure alone: whether it still sees a list's messages.
UINT PingMessage() {
  static const UINT message = RegisterWindowMessageW(L"TarnwickListRedrawPacerPing");
  return message;
}
constexpr LRESULT kPingAnswer = 0x7077;

WatchedList* FindWatched(HWND list) {
  const auto found = std::find_if(tWatchedLists.begin(), tWatchedLists.end(),
                                  [list](const WatchedList& watched) { return watched.list == list; });
  return found == tWatchedLists.end() ? nullptr : &*found;
}

}  // namespace

ListRedrawPacer::~ListRedrawPacer() {
  Drop();
  for (WatchedList& watched : tWatchedLists) {
    if (watched.pacer == this) watched.pacer = nullptr;
  }
}

bool ListRedrawPacer::Watch(HWND list) {
  WatchedList* watched = FindWatched(list);
  if (watched) {
    watched->pacer = this;
    // Still among the list's procedures (a procedure put in front since is fine; one
    // taken out behind it took this one out too): then not put in again, which
    // would make the chain run in a circle.
    if (SendMessageW(list, PingMessage(), 0, 0) == kPingAnswer) return true;
  }
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
  if (!previous) return false;
  if (watched) {
    watched->previous = previous;
  } else {
    tWatchedLists.push_back({list, previous, this});
  }
  return true;
}

void ListRedrawPacer::BeforeAppend(HWND list, std::function<void()> afterShow,
                                   std::function<void()> whenTimeUp) {
  if (list_ == list) return;
  Show();
  firstNewRow_ = ListRowCount(list);
  ListPauseRedraw(list);
  if (!Watch(list)) {
    // Nothing could end the frame before the list handles a message: show at once.
    ListResumeRedrawAfterAppend(list, firstNewRow_);
    if (afterShow) afterShow();
    return;
  }
  list_ = list;
  afterShow_ = std::move(afterShow);
  whenTimeUp_ = std::move(whenTimeUp);
  // Without a timer the frame would last until something else touched the list.
  if (!SetTimer(list, FrameTimerId(this), frameMs_, OnFrameTimer)) Show();
}

void ListRedrawPacer::Show() {
  if (!list_) return;
  const HWND list = list_;
  const int firstNewRow = firstNewRow_;
  const std::function<void()> afterShow = std::move(afterShow_);
  Drop();
  ListResumeRedrawAfterAppend(list, firstNewRow);
  if (afterShow) afterShow();
}

void ListRedrawPacer::Drop() {
  if (!list_) return;
  KillTimer(list_, FrameTimerId(this));
  list_ = nullptr;
  afterShow_ = nullptr;
  whenTimeUp_ = nullptr;
}

LRESULT CALLBACK ListRedrawPacer::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  WatchedList* watched = FindWatched(list);
  if (!watched) return DefWindowProcW(list, message, wParam, lParam);
  const WNDPROC previous = watched->previous;
  if (message == PingMessage()) return kPingAnswer;
  if (message == WM_NCDESTROY) {
    if (watched->pacer && watched->pacer->list_ == list) watched->pacer->Drop();
    std::erase_if(tWatchedLists, [list](const WatchedList& entry) { return entry.list == list; });
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  } else if (watched->pacer && watched->pacer->list_ == list && !LeavesFrameOpen(message)) {
    watched->pacer->Show();
    // Bringing the list up to date (a first scroll bar above all) and painting it can
    // each take tens of milliseconds. A paint that ended a frame is therefore left for
    // the next turn of the message loop, which answers what waits in between: the
    // region to paint stays, so the paint comes again at once.
    if (message == WM_PAINT && wParam == 0) return 0;
  }
  return CallWindowProcW(previous, list, message, wParam, lParam);
}

void CALLBACK ListRedrawPacer::OnFrameTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  ListRedrawPacer* pacer = reinterpret_cast<ListRedrawPacer*>(timer);
  // The callback may end this frame and open another: then the show below ends that
  // one. With no frame open there is no callback, and the show does nothing.
  if (const std::function<void()> whenTimeUp = std::exchange(pacer->whenTimeUp_, nullptr)) whenTimeUp();
  pacer->Show();
}

}  // namespace ui
