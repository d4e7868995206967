#include "app/engine_list.h"

#include <algorithm>
#include <string_view>

#include "skin/window/window_dc.h"
#include "ui/scoped_handles.h"

namespace app {
namespace {

int IndexOfProfile(const search::EngineChoice& choice, std::string_view name) {
  const search::EngineProfile* found = search::FindEngineProfile(choice, name);
  return found ? static_cast<int>(found - choice.profiles.data()) : -1;
}

// A name wider than the closed box still shows whole in the dropped list.
void FitDroppedWidth(HWND list, const search::EngineChoice& choice) {
  const skin::ScopedWindowDc dc(list);
  const ui::ScopedSelection font(dc.Get(), reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const search::EngineProfile& profile : choice.profiles) {
    SIZE size{};
    GetTextExtentPoint32A(dc.Get(), profile.name.c_str(), static_cast<int>(profile.name.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  constexpr int kMarginsAndScrollBar = 8 + 17;
  SendMessageA(list, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + kMarginsAndScrollBar), 0);
}

}  // namespace

void FillEngineList(HWND list, const search::EngineChoice& choice) {
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  for (const search::EngineProfile& profile : choice.profiles) {
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(profile.name.c_str()));
  }
  int current = IndexOfProfile(choice, choice.current);
  if (current < 0) current = IndexOfProfile(choice, search::kClassicEngineName);
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
  FitDroppedWidth(list, choice);
}

const search::EngineProfile* ChosenEngine(HWND list, const search::EngineChoice& choice) {
  const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<size_t>(index) >= choice.profiles.size()) return nullptr;
  return &choice.profiles[static_cast<size_t>(index)];
}

}  // namespace app
