#include "search/text_encoding.h"

#include <windows.h>

#include <algorithm>

#include "text/gbk_text.h"
#include "text/percent_encoding.h"
#include "text/wide_text.h"

namespace search {
namespace {

using text::AppendNarrow;
using text::AppendWide;
using text::kGbkCodePage;

// The conversion APIs count in int; texts are fed to them in slices of at most
// this many source bytes, each ending on a character boundary.
constexpr size_t kSliceBytes = size_t{1} << 20;

bool IsGbkTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// GBK slice to UTF-16, appended.
void GbkSliceToWide(std::string_view slice, std::wstring& wide) { wide += text::WideFromGbk(slice); }

// End of the next GBK slice: at most kSliceBytes after `from`, never between the
// two bytes of a well-formed character.
size_t GbkSliceEnd(std::string_view gbk, size_t from) {
  if (gbk.size() - from <= kSliceBytes) return gbk.size();
  size_t at = from;
  const size_t limit = from + kSliceBytes;
  while (at < limit) {
    const bool pair = text::IsGbkLeadByte(static_cast<unsigned char>(gbk[at])) &&
                      at + 1 < gbk.size() && IsGbkTrailByte(static_cast<unsigned char>(gbk[at + 1]));
    if (pair && at + 2 > limit) break;
    at += pair ? 2 : 1;
  }
  return at;
}

// End of the next UTF-8 slice of at most `sliceBytes`, moved back off continuation
// bytes so a sequence is not cut (unless the input is nothing but continuation
// bytes there).
size_t Utf8SliceEnd(std::string_view utf8, size_t from, size_t sliceBytes = kSliceBytes) {
  if (utf8.size() - from <= sliceBytes) return utf8.size();
  size_t end = from + sliceBytes;
  for (int step = 0; step < 3 && end > from + 1; ++step) {
    if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80) break;
    --end;
  }
  if ((static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) end = from + sliceBytes;
  return end;
}

// A page converted in its own memory goes through UTF-16 this many UTF-8 bytes at a
// time: the UTF-16 beside it stays at 128 KB however large the page.
constexpr size_t kInPlaceSliceBytes = size_t{64} << 10;

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  std::wstring wide;
  for (size_t from = 0; from < gbk.size();) {
    const size_t end = GbkSliceEnd(gbk, from);
    wide.clear();
    GbkSliceToWide(gbk.substr(from, end - from), wide);
    AppendNarrow(CP_UTF8, wide, out);
    from = end;
  }
  return out;
}

std::wstring GbkToWide(std::string_view gbk) {
  std::wstring wide;
  wide.reserve(gbk.size());
  for (size_t from = 0; from < gbk.size();) {
    const size_t end = GbkSliceEnd(gbk, from);
    GbkSliceToWide(gbk.substr(from, end - from), wide);
    from = end;
  }
  return wide;
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::wstring wide;
  for (size_t from = 0; from < utf8.size();) {
    const size_t end = Utf8SliceEnd(utf8, from);
    wide.clear();
    AppendWide(CP_UTF8, utf8.substr(from, end - from), wide);
    AppendNarrow(kGbkCodePage, wide, out);
    from = end;
  }
  return out;
}

void Utf8ToGbkInPlace(std::string& text) {
  std::wstring wide;
  size_t written = 0;
  for (size_t from = 0; from < text.size();) {
    const size_t end = Utf8SliceEnd(text, from, kInPlaceSliceBytes);
    wide.clear();
    AppendWide(CP_UTF8, std::string_view(text).substr(from, end - from), wide);
    const int wideLength = static_cast<int>(wide.size());
    const int needed =
        wide.empty() ? 0 : WideCharToMultiByte(kGbkCodePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (needed < 0 || static_cast<size_t>(needed) > end - written) {
      // Not expected: ASCII and a malformed byte ("?") take one GBK byte for one
      // UTF-8 byte, every other character at most two GBK bytes for at least two
      // (four for a character beyond UTF-16's first plane). Kept correct all the
      // same, at the cost of a copy.
      std::string rest = Utf8ToGbk(std::string_view(text).substr(from));
      text.resize(written);
      text += rest;
      return;
    }
    if (needed > 0)
      WideCharToMultiByte(kGbkCodePage, 0, wide.data(), wideLength, text.data() + written, needed, nullptr, nullptr);
    written += static_cast<size_t>(needed);
    from = end;
  }
  text.resize(written);
}

std::string EncodeQuery(std::string_view text, bool keepPlain, bool asUtf8) {
  std::string converted;
  if (asUtf8) {
    converted = GbkToUtf8(text);
    text = converted;
  }
  return text::PercentEncode(text, [keepPlain](unsigned char byte) {
    const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '.';
    return !(keepPlain && plain);
  });
}

}  // namespace search
