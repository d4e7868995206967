#include "skin/controls/control_locator.h"

#include <unordered_map>

#include "skin/window/skin_window_table.h"

namespace skin {
namespace {

// Per thread: a control's messages arrive on the thread that owns it, and a lookup
// from another thread falls back to the properties.
std::unordered_map<HWND, ControlLocation>& Locations() {
  thread_local std::unordered_map<HWND, ControlLocation> locations;
  return locations;
}

bool InWindowTable(const SkinWindowEntry* record) {
  for (int i = 1, count = SkinWindowCount(); i <= count; ++i) {
    if (SkinWindowAt(i) == record) return true;
  }
  return false;
}

}  // namespace

void RememberControl(HWND control, SkinWindowEntry* record, int index) {
  if (control && record) Locations()[control] = {record, index};
}

void ForgetControl(HWND control) { Locations().erase(control); }

ControlLocation RememberedControl(HWND control) {
  const auto found = Locations().find(control);
  if (found == Locations().end() || !InWindowTable(found->second.record)) return {};
  return found->second;
}

}  // namespace skin
