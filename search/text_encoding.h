#pragma once
// Code-page conversions between the program's GBK texts and the UTF-8 the search
// engine speaks, and the percent-encoding of query words.
#include <string>
#include <string_view>

namespace search {

// GBK (code page 936, named explicitly) to UTF-8. Every byte is accounted for: a
// lead byte without a valid trail byte (also one that ends the text) becomes "?"
// and the byte after it is converted on its own.
std::string GbkToUtf8(std::string_view gbk);

// GBK to UTF-16, by the same rules as GbkToUtf8.
std::wstring GbkToWide(std::string_view gbk);

// UTF-8 to GBK. Characters GBK cannot hold become "?"; malformed UTF-8 is taken
// as the platform's converter takes it (U+FFFD, which then becomes "?").
std::string Utf8ToGbk(std::string_view utf8);

// Utf8ToGbk in the text's own memory, which then holds the GBK text: GBK never
// takes more bytes than the UTF-8 it comes from. Beside the text only a small slice's
// UTF-16 is held, so a page is never in memory twice.
void Utf8ToGbkInPlace(std::string& text);

// Percent-encodes every byte as %XX (upper-case hex). With `keepPlain`, ASCII
// letters, digits, "-" and "." stay as they are. With `asUtf8`, the GBK text is
// converted to UTF-8 first.
std::string EncodeQuery(std::string_view text, bool keepPlain = false, bool asUtf8 = false);

}  // namespace search
