/*
 * Keeps the registered DCs in one process-wide vector whose elements own them, so dropping an
 * element frees its DC and bitmap, while callers hold plain handles that are looked up again.
 */
#include "skin/window/memory_dc_registry.h"

#include <algorithm>
#include <vector>

namespace skin {
namespace {

std::vector<MemoryDc>& Registry() {
  static std::vector<MemoryDc> registry;
  return registry;
}

std::vector<MemoryDc>::iterator FindDc(HDC dc) {
  auto& registry = Registry();
  return std::find_if(registry.begin(), registry.end(),
                      [dc](const MemoryDc& entry) { return entry.Dc() == dc; });
}

}  // namespace

void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previousObject) {
  if (!dc) return;
  // A second owner for the same handle would delete the DC twice, so a known DC only gets new
  // values.
  if (auto found = FindDc(dc); found != Registry().end()) {
    found->Rebind(bitmap, previousObject);
    return;
  }
  Registry().emplace_back(dc, bitmap, previousObject);
}

bool ReleaseMemoryDc(HDC dc) {
  if (!dc) return false;
  auto found = FindDc(dc);
  if (found == Registry().end()) return false;
  // Later entries move down one place, so positions used with MemoryDcAt before this no longer
  // fit.
  Registry().erase(found);  // the owner restores, deletes the bitmap and the DC
  return true;
}

int MemoryDcCount() { return static_cast<int>(Registry().size()); }

MemoryDcEntry MemoryDcAt(int position) {
  if (position < 1 || position > MemoryDcCount()) return {};
  const MemoryDc& entry = Registry()[position - 1];
  return {entry.Dc(), entry.Bitmap(), entry.Previous()};
}

ScopedRegisteredDc ScopedRegisteredDc::Create(int width, int height) {
  MemoryDc created = MemoryDc::CreateWithDib(width, height);
  if (!created) return {};
  // Read before the move, which leaves `created` with a null DC.
  HDC dc = created.Dc();
  Registry().push_back(std::move(created));
  return ScopedRegisteredDc(dc);
}

}  // namespace skin
