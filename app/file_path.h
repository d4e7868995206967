#pragma once
// A file's path as the system holds it, in UTF-16, so a folder of any script works
// (the program's folder, the working directory, a target the save dialog chose).
// Made from a wide path, or from a GBK text (a name the program writes itself).
#include <string>
#include <string_view>
#include <utility>

#include "text/wide_text.h"

namespace app {

class FilePath {
 public:
  FilePath() = default;
  FilePath(std::wstring wide) : wide_(std::move(wide)) {}
  FilePath(const wchar_t* wide) : wide_(wide) {}
  FilePath(const std::string& gbk) : wide_(text::WideFromGbk(gbk)) {}
  FilePath(const char* gbk) : wide_(text::WideFromGbk(gbk)) {}

  const std::wstring& Wide() const { return wide_; }
  const wchar_t* c_str() const { return wide_.c_str(); }
  bool empty() const { return wide_.empty(); }
  // For messages: a character GBK cannot hold shows as "?".
  std::string Gbk() const { return text::GbkFromWide(wide_); }
  // The folder part ("." when the path names none).
  FilePath Folder() const {
    const size_t slash = wide_.find_last_of(L"\\/");
    return slash == std::wstring::npos ? FilePath(L".") : FilePath(wide_.substr(0, slash));
  }

  friend bool operator==(const FilePath&, const FilePath&) = default;

 private:
  std::wstring wide_;
};

}  // namespace app
