#pragma once
// The program's locks: critical sections made by CreateLock and remembered in a
// registry so that they can also be deleted all at once.
#include <windows.h>

#include <memory>
#include <vector>

namespace search {

using Lock = CRITICAL_SECTION;

class LockRegistry {
 public:
  LockRegistry() = default;
  ~LockRegistry();
  LockRegistry(const LockRegistry&) = delete;
  LockRegistry& operator=(const LockRegistry&) = delete;

  // Makes, initialises and remembers a new lock.
  Lock* CreateLock();
  // onlyThis: deletes `lock` alone. Otherwise deletes every remembered lock.
  void DeleteLock(Lock* lock, bool onlyThis);
  size_t Count() const { return locks_.size(); }

 private:
  std::vector<std::unique_ptr<Lock>> locks_;
};

inline void EnterLock(Lock* lock) { EnterCriticalSection(lock); }
inline void LeaveLock(Lock* lock) { LeaveCriticalSection(lock); }

// Holds a lock for the lifetime of the guard.
class LockGuard {
 public:
  explicit LockGuard(Lock* lock) : lock_(lock) { EnterLock(lock_); }
  ~LockGuard() { LeaveLock(lock_); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  Lock* lock_;
};

}  // namespace search
