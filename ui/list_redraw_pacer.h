#pragma once
// Rows appended to a report list are shown at a steady pace instead of after every
// append. Bringing the list up to date (its redraw back on, the scroll bar measured
// again, the new rows that came into view painted) costs the GUI thread far more
// than putting a page of rows in; appends that come close together share it.
//
// The first append of a frame turns the list's redraw off. The frame ends, and the
// list is brought up to date, when its time is up, when Show is called, or just
// before the list handles anything but appends and reads: a paint, a scroll, a click,
// a deletion... Whatever else happens to the list therefore sees it up to date, and
// nothing it asks to have painted is lost while its redraw is off. A paint that ends
// a frame is painted on the next turn of the message loop.
//
// GUI thread only: the list must belong to the calling thread.
#include <windows.h>

#include <functional>

namespace ui {

class ListRedrawPacer {
 public:
  explicit ListRedrawPacer(UINT frameMs) : frameMs_(frameMs) {}
  // An open frame is dropped, not shown: its list is going away.
  ~ListRedrawPacer();
  ListRedrawPacer(const ListRedrawPacer&) = delete;
  ListRedrawPacer& operator=(const ListRedrawPacer&) = delete;

  // Before rows are appended to `list`: opens a frame unless one is open. When this
  // call opens the frame, `afterShow` runs once the frame has ended and the list is up
  // to date, and `whenTimeUp` (when given) when the frame's time is up, just before
  // it ends: rows it appends are shown with the frame's. Otherwise neither is kept.
  void BeforeAppend(HWND list, std::function<void()> afterShow, std::function<void()> whenTimeUp = nullptr);
  // Ends the open frame now; nothing when none is open.
  void Show();
  bool FrameOpen() const { return list_ != nullptr; }

 private:
  static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnFrameTimer(HWND list, UINT message, UINT_PTR timer, DWORD time);
  // False when the list's messages cannot be watched.
  bool Watch(HWND list);
  // Closes the frame without touching the list's redraw.
  void Drop();

  UINT frameMs_;
  HWND list_ = nullptr;  // the list of the open frame
  int firstNewRow_ = 0;
  std::function<void()> afterShow_;
  std::function<void()> whenTimeUp_;
};

}  // namespace ui
