#pragma once
// The one door between the program's texts and the system's UTF-16. Texts inside
// are GBK and are converted by code page 936, named here, never by the system's
// own code page (an English, Japanese or UTF-8 Windows would read GBK bytes as
// something else). Files and the network that speak UTF-8 go through the UTF-8
// pair. Every window, file, shell and GDI call that carries text is a W call fed
// from these.
//
// ANSI calls left in the program, none of them carrying text of the program:
// - web/web_request.cpp, web/dropped_connection.cpp: WinINet's InternetOpenA,
//   InternetConnectA, HttpOpenRequestA, HttpSendRequestA, HttpQueryInfoA,
//   InternetQueryOptionA, InternetSetOptionA. They carry the agent, host, path and
//   header lines, which are ASCII by the time they get there (the keyword is
//   percent-encoded UTF-8); WinINet widens them without loss under any code page.
// CP_ACP is used nowhere. tools/check_text_calls.sh (the text_calls test) holds the
// same list and fails on any other ANSI text call.
#include <string>
#include <string_view>

namespace text {

inline constexpr unsigned kGbkCodePage = 936;
inline constexpr unsigned kUtf8CodePage = 65001;

// GBK to UTF-16. A lead byte without a valid trail byte (also one that ends the
// text) becomes "?" and the byte after it is converted on its own.
std::wstring WideFromGbk(std::string_view gbk);
// UTF-16 to GBK; a character GBK cannot hold becomes "?".
std::string GbkFromWide(std::wstring_view wide);
// UTF-8 to UTF-16; malformed UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The platform conversions themselves, appending to what is there: for callers
// that convert large texts slice by slice. No repair of malformed input.
void AppendWide(unsigned codePage, std::string_view source, std::wstring& wide);
void AppendNarrow(unsigned codePage, std::wstring_view wide, std::string& out);

// A zero-terminated UTF-16 copy of a GBK text for a W call's argument; an absent
// (null) text stays null.
class WideArg {
 public:
  explicit WideArg(const char* gbk) : null_(gbk == nullptr), wide_(gbk ? WideFromGbk(gbk) : std::wstring()) {}
  explicit WideArg(std::string_view gbk) : wide_(WideFromGbk(gbk)) {}
  const wchar_t* Get() const { return null_ ? nullptr : wide_.c_str(); }
  wchar_t* Data() { return null_ ? nullptr : wide_.data(); }

 private:
  bool null_ = false;
  std::wstring wide_;
};

}  // namespace text
