#pragma once
// The words engines.ini uses for a profile's choices, both ways.
#include <optional>
#include <string_view>

#include "search/engines/engine_profile.h"

namespace search {

inline std::string_view CharsetWord(PageCharset charset) {
  return charset == PageCharset::Gbk ? "gbk" : "utf-8";
}

inline std::string_view TitleCleanWord(TitleClean clean) { return clean == TitleClean::Text ? "text" : "em"; }

inline std::string_view LinkDecodeWord(LinkDecode decode) {
  switch (decode) {
    case LinkDecode::Entities:
      return "entities";
    case LinkDecode::Bing:
      return "bing";
    case LinkDecode::None:
      break;
  }
  return "none";
}

inline std::string_view FormatWord(PageFormat format) { return format == PageFormat::Json ? "json" : "html"; }

// `word` is lower-case.
inline std::optional<PageCharset> CharsetOfWord(std::string_view word) {
  if (word == "utf-8" || word == "utf8") return PageCharset::Utf8;
  if (word == "gbk") return PageCharset::Gbk;
  return std::nullopt;
}

inline std::optional<PageFormat> FormatOfWord(std::string_view word) {
  if (word == "html") return PageFormat::Html;
  if (word == "json") return PageFormat::Json;
  return std::nullopt;
}

inline std::optional<TitleClean> TitleCleanOfWord(std::string_view word) {
  if (word == "em") return TitleClean::Em;
  if (word == "text") return TitleClean::Text;
  return std::nullopt;
}

inline std::optional<LinkDecode> LinkDecodeOfWord(std::string_view word) {
  if (word == "none") return LinkDecode::None;
  if (word == "entities") return LinkDecode::Entities;
  if (word == "bing") return LinkDecode::Bing;
  return std::nullopt;
}

}  // namespace search
