#include "search/html_text.h"
#include "search/result_page_reader.h"
#include "text/gbk_text.h"

namespace search {

std::string CleanTitle(std::string_view titleGbk, TitleClean clean) {
  switch (clean) {
    case TitleClean::Text:
      // Tags first: a "&lt;" in the title is text, and stays "<" after decoding.
      return FoldWhiteSpace(DecodeHtmlEntities(WithoutTags(titleGbk)));
    case TitleClean::Em:
      break;
  }
  return text::ReplaceAll(text::ReplaceAll(titleGbk, "<em>", ""), "</em>", "");
}

}  // namespace search
