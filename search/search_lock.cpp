#include "search/search_lock.h"

#include <algorithm>

namespace search {

LockRegistry::~LockRegistry() { DeleteLock(nullptr, false); }

Lock* LockRegistry::CreateLock() {
  auto lock = std::make_unique<Lock>();
  InitializeCriticalSection(lock.get());
  locks_.push_back(std::move(lock));
  return locks_.back().get();
}

void LockRegistry::DeleteLock(Lock* lock, bool onlyThis) {
  if (!onlyThis) {
    for (auto& owned : locks_) DeleteCriticalSection(owned.get());
    locks_.clear();
    return;
  }
  // A lock is deleted and forgotten in one step, so it can never be deleted twice.
  const auto found = std::find_if(locks_.begin(), locks_.end(),
                                  [lock](const auto& owned) { return owned.get() == lock; });
  if (found == locks_.end()) return;
  DeleteCriticalSection(found->get());
  locks_.erase(found);
}

}  // namespace search
