#pragma once
// The keyword, which the GUI thread keeps up to date and the search threads read at
// any time, in two forms: GBK like every text of the program, and UTF-8 made from
// the UTF-16 the keyword box holds, so the engine is asked for what was typed, also
// characters GBK cannot hold.
#include <mutex>
#include <string>
#include <string_view>

#include "text/wide_text.h"

namespace search {

class SharedKeyword {
 public:
  // A keyword the program holds in GBK: its UTF-8 form is converted from it.
  void Set(std::string gbk) {
    std::string utf8 = text::Utf8FromWide(text::WideFromGbk(gbk));
    std::lock_guard lock(mutex_);
    gbk_ = std::move(gbk);
    utf8_ = std::move(utf8);
  }
  // The keyword as the box holds it.
  void SetTyped(std::wstring_view typed) {
    std::string gbk = text::GbkFromWide(typed);
    std::string utf8 = text::Utf8FromWide(typed);
    std::lock_guard lock(mutex_);
    gbk_ = std::move(gbk);
    utf8_ = std::move(utf8);
  }
  std::string Get() const {
    std::lock_guard lock(mutex_);
    return gbk_;
  }
  std::string Utf8() const {
    std::lock_guard lock(mutex_);
    return utf8_;
  }

 private:
  mutable std::mutex mutex_;
  std::string gbk_;
  std::string utf8_;
};

}  // namespace search
