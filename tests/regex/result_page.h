#pragma once
// Builds search-engine result pages in the layout the search worker reads, with the
// byte offsets of every piece recorded as it is written.
#include <string>
#include <vector>

namespace regex_test {

// The search worker's 78-byte result pattern: group 1 the link, group 2 the title.
inline constexpr char kResultPattern[] =
    "href=\"(.*?)\"\n\t\t\n\t\t            target=\"_blank\"\n        \t\t\n\t\t>(.*?)</a></h3><div";
static_assert(sizeof(kResultPattern) - 1 == 78);

struct PageEntry {
  std::string link;
  std::string title;
};

struct PlacedEntry {
  int matchOffset;  // 0-based byte offsets into the page
  int linkOffset;
  int titleOffset;
};

struct ResultPage {
  std::string text;
  std::vector<PlacedEntry> placed;
};

inline ResultPage BuildResultPage(const std::vector<PageEntry>& entries,
                                  const std::string& head = "<html><body>\n",
                                  const std::string& between = "") {
  ResultPage page;
  page.text = head;
  for (const PageEntry& entry : entries) {
    PlacedEntry placed{};
    page.text += "<div class=\"result c-container\"><h3 class=\"t\"><a data-click=\"{}\" ";
    placed.matchOffset = static_cast<int>(page.text.size());
    page.text += "href=\"";
    placed.linkOffset = static_cast<int>(page.text.size());
    page.text += entry.link;
    page.text += "\"\n\t\t\n\t\t            target=\"_blank\"\n        \t\t\n\t\t>";
    placed.titleOffset = static_cast<int>(page.text.size());
    page.text += entry.title;
    page.text += "</a></h3><div class=\"c-abstract\">分享的文件 size 12MB</div></div>\n";
    page.text += between;
    page.placed.push_back(placed);
  }
  page.text += "<p id=\"page\"><a class=\"n\">下一页</a></p></body></html>\n";
  return page;
}

}  // namespace regex_test
