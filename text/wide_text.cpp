/*
 * Moves text between UTF-16 and GBK or UTF-8. The four named converters start from an empty string
 * and let AppendWide or AppendNarrow do the work. Only WideFromGbk repairs its input first. When
 * the platform converts nothing, the append functions leave the target's text as it was.
 */
#include "text/wide_text.h"

#include <windows.h>

#include <algorithm>

#include "text/gbk_text.h"

namespace text {
namespace {

bool IsGbkTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

}  // namespace

void AppendWide(unsigned codePage, std::string_view source, std::wstring& wide) {
  if (source.empty()) return;
  const int sourceLength = static_cast<int>(source.size());
  const int needed = MultiByteToWideChar(codePage, 0, source.data(), sourceLength, nullptr, 0);
  if (needed <= 0) return;
  // The old length marks where the new text starts. The pointer is taken after the resize, which
  // may move the buffer.
  const size_t at = wide.size();
  wide.resize(at + static_cast<size_t>(needed));
  const int written =
      MultiByteToWideChar(codePage, 0, source.data(), sourceLength, wide.data() + at, needed);
  wide.resize(at + static_cast<size_t>(std::max(written, 0)));
}

void AppendNarrow(unsigned codePage, std::wstring_view wide, std::string& out) {
  if (wide.empty()) return;
  const int wideLength = static_cast<int>(wide.size());
  const int needed =
      WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return;
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(needed));
  const int written = WideCharToMultiByte(codePage, 0, wide.data(), wideLength, out.data() + at,
                                          needed, nullptr, nullptr);
  // Cuts the tail to what was written; a failed call counts as 0 and restores the earlier length.
  out.resize(at + static_cast<size_t>(std::max(written, 0)));
}

// A lead byte with no valid trail becomes "?" first, because the platform
// converter would swallow the byte after it (or, at the end of the text, drop the
// lead byte on some systems).
std::wstring WideFromGbk(std::string_view gbk) {
  std::string repaired;
  for (size_t at = 0; at < gbk.size();) {
    if (!IsGbkLeadByte(static_cast<unsigned char>(gbk[at]))) {
      ++at;
    } else if (at + 1 < gbk.size() && IsGbkTrailByte(static_cast<unsigned char>(gbk[at + 1]))) {
      at += 2;
    } else {
      // The copy is made only at the first bad byte. It is never empty from then on, so
      // repaired.empty() also means that nothing needed repair.
      if (repaired.empty()) repaired.assign(gbk);
      repaired[at] = '?';
      // Steps one byte, not two, so the next byte is judged afresh: 81 20 becomes "?" and a space.
      ++at;
    }
  }
  std::wstring wide;
  AppendWide(kGbkCodePage, repaired.empty() ? gbk : std::string_view(repaired), wide);
  return wide;
}

std::string GbkFromWide(std::wstring_view wide) {
  std::string gbk;
  AppendNarrow(kGbkCodePage, wide, gbk);
  return gbk;
}

std::wstring WideFromUtf8(std::string_view utf8) {
  std::wstring wide;
  AppendWide(kUtf8CodePage, utf8, wide);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  std::string utf8;
  AppendNarrow(kUtf8CodePage, wide, utf8);
  return utf8;
}

}  // namespace text
