#pragma once
// Text taken out of HTML markup: entities decoded, tags removed, white space folded.
// GBK in, GBK out. "<", ">", "&" and ";" are never the second byte of a GBK
// character, so the markup is found byte by byte.
#include <string>
#include <string_view>

namespace search {

// &amp; &lt; &gt; &quot; &apos; &#39; &nbsp; (a plain space) and &#NNN; &#xHH; (the
// character, "?" where GBK has none). Anything else, or a reference without its
// ";", stays as written.
std::string DecodeHtmlEntities(std::string_view gbk);

// Every tag ("<" followed by a letter, "/", "!" or "?", up to the next ">") and every
// comment removed; a "<" that starts no tag stays.
std::string WithoutTags(std::string_view gbk);

// Runs of spaces, tabs and line breaks made one space; none at either end.
std::string FoldWhiteSpace(std::string_view gbk);

}  // namespace search
