/*
 * Converts between GBK and UTF-8 by way of UTF-16, as the platform converters have wide text on
 * one side. Both directions run Widened and then Narrowed, with the code pages swapped. Each
 * helper calls the platform twice, first to measure and then to fill, and gives an empty string
 * when either call fails.
 */
#include "text/code_pages.h"

#include <windows.h>

#include <climits>

namespace text {
namespace {

constexpr UINT kGbkCodePage = 936;

std::wstring Widened(UINT codePage, std::string_view source) {
  // The converter takes its length as an int, so a longer text gives an empty result before the
  // cast.
  if (source.empty() || source.size() > INT_MAX) return {};
  const int length = static_cast<int>(source.size());
  const int needed = MultiByteToWideChar(codePage, 0, source.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  const int written = MultiByteToWideChar(codePage, 0, source.data(), length, wide.data(), needed);
  wide.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return wide;
}

std::string Narrowed(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string out(static_cast<size_t>(needed), '\0');
  const int written = WideCharToMultiByte(codePage, 0, wide.data(), length, out.data(), needed, nullptr, nullptr);
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Narrowed(CP_UTF8, Widened(kGbkCodePage, gbk)); }

std::string Utf8ToGbk(std::string_view utf8) { return Narrowed(kGbkCodePage, Widened(CP_UTF8, utf8)); }

}  // namespace text
