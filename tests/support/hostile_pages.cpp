#include "tests/support/hostile_pages.h"

namespace testsupport {

std::vector<HostileShape> HostileShapes() {
  return {
      {"block openings without a closing heading", "<html><body>",
       "<div class=\"result c-container\" mu=\"https://pan.x.cn/1\"><h3 class=\"t\"><a href=\"http://www.baidu.com/link?url=x\">"},
      {"class attributes without an end", "<html><body>", "<div class=\"result "},
      {"list items with an open quote", "<html><body>", "<li class=\"res-list\"><h3><a data-mdurl=\"https://pan.x.cn/"},
      {"one last block of nested blocks", "<html><body><div class=\"vrwrap\"><h3 class=\"vr-title\"><a href=\"/link?url=1\">t</a></h3>",
       "<div class=\"r\"><span>text</span>"},
      {"headings whose link never closes", "<html><body><li class=\"b_algo\"><div class=\"result c-container\">",
       "<h2><h3><a href=\"x\">"},
      {"links on one endless line", "<html><body>", "href=\"x\" target=\"_blank\">t</a>"},
      {"nested emphasis in a title", "<html><body><div class=\"result c-container\"><h3><a href=\"x\">", "<<em>em>"},
      {"ampersands without a semicolon", "<html><body><li class=\"b_algo\"><h2><a href=\"https://x/\">", "&&#x&amp"},
      {"tags that never end", "<html><body>", "<li class=\"b_algo\" data-x=\"<"},
      {"JSON nested deep", "", "{\"feed\":["},
      {"JSON with a list of empty items", "{\"feed\":{\"entry\":[{}", ",{\"title\":\"&&&\",\"url\":1}"},
  };
}

std::string HostilePage(const HostileShape& shape, size_t bytes) {
  std::string page = shape.start;
  page.reserve(bytes + shape.repeat.size());
  while (page.size() < bytes) page += shape.repeat;
  return page;
}

std::string NestedEmphasis(size_t bytes) {
  const size_t depth = bytes / 4;
  return std::string(depth, '<') + [depth] {
    std::string tail;
    tail.reserve(depth * 3);
    for (size_t i = 0; i < depth; ++i) tail += "em>";
    return tail;
  }();
}

}  // namespace testsupport
