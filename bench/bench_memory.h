#pragma once
// Memory readings shared by the benchmarks.
#include <windows.h>
#include <psapi.h>  // after <windows.h>

namespace bench {

// The process's memory counters; all 0 when they cannot be read.
inline PROCESS_MEMORY_COUNTERS_EX MemoryCounters() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof(counters)))
    counters = {};
  return counters;
}

// Committed private pages summed over the address space.
inline SIZE_T CommittedPrivateBytes() {
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

struct PrivateBytesReading {
  SIZE_T bytes = 0;
  bool fromRegions = false;  // PrivateUsage read 0 (as under Wine): committed private pages summed
};

// PrivateUsage of `counters`, else the committed private pages.
inline PrivateBytesReading ReadPrivateBytes(const PROCESS_MEMORY_COUNTERS_EX& counters) {
  if (counters.PrivateUsage) return {counters.PrivateUsage, false};
  return {CommittedPrivateBytes(), true};
}

inline SIZE_T PrivateBytes() { return ReadPrivateBytes(MemoryCounters()).bytes; }

}  // namespace bench
