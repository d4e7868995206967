#include "app/engine_list.h"

#include <algorithm>
#include <string_view>

#include "skin/window/window_dc.h"
#include "text/wide_text.h"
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
  const ui::ScopedSelection font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const search::EngineProfile& profile : choice.profiles) {
    SIZE size{};
    const std::wstring name = text::WideFromGbk(profile.name);
    GetTextExtentPoint32W(dc.Get(), name.c_str(), static_cast<int>(name.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  constexpr int kMarginsAndScrollBar = 8 + 17;
  SendMessageW(list, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + kMarginsAndScrollBar), 0);
}

}  // namespace

void FillEngineList(HWND list, const search::EngineChoice& choice) {
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const search::EngineProfile& profile : choice.profiles) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::WideFromGbk(profile.name).c_str()));
  }
  int current = IndexOfProfile(choice, choice.current);
  if (current < 0) current = IndexOfProfile(choice, search::kClassicEngineName);
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
  FitDroppedWidth(list, choice);
}

const search::EngineProfile* ChosenEngine(HWND list, const search::EngineChoice& choice) {
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<size_t>(index) >= choice.profiles.size()) return nullptr;
  return &choice.profiles[static_cast<size_t>(index)];
}

}  // namespace app
