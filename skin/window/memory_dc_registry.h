#pragma once
// The registry of the long-lived and per-paint memory DCs the skin makes. A registered
// DC belongs to the registry until ReleaseMemoryDc is called on it.
#include <windows.h>

#include "skin/window/memory_dc.h"
#include "ui/scoped_handles.h"

namespace skin {

// A view of one registration (1-based positions, in the order of registration).
struct MemoryDcEntry {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousObject = nullptr;
};

// Hands `dc` (with the bitmap the skin selected into it and the object that selection
// returned) to the registry. A DC registered already keeps one entry with the new values.
void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previousObject);
// Puts the first object back into the DC, deletes the bitmap that comes out and the DC,
// and drops the entry. False for a null or unregistered DC (nothing is deleted).
bool ReleaseMemoryDc(HDC dc);
int MemoryDcCount();
MemoryDcEntry MemoryDcAt(int position);

// A registered DC that is released through the registry when the owner goes: the
// off-screen image of one paint. Release() leaves it registered and hands it over.
class ScopedRegisteredDc : public ui::ScopedHandle<HDC, ui::NullableHandleTraits<HDC, ReleaseMemoryDc>> {
 public:
  using ScopedHandle::ScopedHandle;
  // A new registered DC holding a new width x height DIB; empty when no DC can be made.
  static ScopedRegisteredDc Create(int width, int height);
};

}  // namespace skin
