#pragma once
// Watches for message boxes of this process while a test runs, records their title
// and text, and answers each with its first button so the test is never blocked.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct SeenMessageBox {
  std::string title;
  std::string text;
  bool skinned = false;  // restyled by the program's skin (it carries "Hw_hProc")
};

class MessageBoxWatcher {
 public:
  MessageBoxWatcher();
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  std::vector<SeenMessageBox> Seen() const;

 private:
  void Watch();
  mutable std::mutex mutex_;
  std::vector<SeenMessageBox> seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
