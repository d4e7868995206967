// The texts of engines.ini that the program writes: the file a first start leaves,
// and the file with another engine chosen.
#include <optional>

#include "search/engines/engine_profile_words.h"
#include "search/engines/engine_profiles.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"

namespace search {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFileLineEnd = "\r\n";

constexpr char kFileHeader[] =
    "; Tarnwick 的搜索引擎。以 ; 开头的行是注释。\r\n"
    "; [current] 的 engine 是搜索所用的引擎（主窗口的下拉列表也会改写它）。\r\n"
    "; 每个 [engine 名称] 节是一个引擎；与内置引擎同名的节取代内置的那个，删去本文件即恢复内置引擎。\r\n"
    "; 键：\r\n"
    ";   address      结果页的地址：{site} 网站，{keyword} 关键字，{offset} = first + (页码 - 1) × step，\r\n"
    ";                {page} 页码（从 1 起）\r\n"
    ";   first        {offset} 的起点\r\n"
    ";   step         每多一页 {offset} 增加的数\r\n"
    ";   charset      utf-8 或 gbk：页面的编码\r\n"
    ";   result       每个结果一个匹配的正则表达式（VBScript.RegExp 语法；\\n、\\t 是换行和制表符，\r\n"
    ";                [\\s\\S]*? 可跨行）\r\n"
    ";   link_group   result 中链接的组号\r\n"
    ";   title_group  result 中标题的组号\r\n"
    ";   block        或者：每个结果块开头一个匹配的正则表达式；一块到下一块的开头为止（至多 64 KB），\r\n"
    ";                块中再找 link、title 和 snippet\r\n"
    ";   link         块中第一个匹配的第 1 组是链接；可以写多行，依次试，块中先匹配上的那一行算数\r\n"
    ";   title        块中第一个匹配的第 1 组是标题；可以写多行，同 link\r\n"
    ";   snippet      块中第一个匹配的第 1 组是摘要（按 text 清理）；可以写多行，同 link\r\n"
    ";   skip         块中含有这些文字之一时不算结果，多个用 | 分开\r\n"
    ";   format       html（默认）或 json：json 时 items 是结果数组的路径（如 feed.entry），\r\n"
    ";                link、title、snippet 是每一项中的路径，用 . 分隔\r\n"
    ";   items        format = json 时结果数组的路径\r\n"
    ";   blocked_field  format = json 时“路径=值”：这一项等于这个值表示引擎要求人工验证\r\n"
";   title_clean  em：只去掉 <em> 和 </em>；text：去掉所有标签，解码 HTML 实体，合并空白\r\n"
    ";   link_decode  none：原样；entities：解码 HTML 实体；bing：取出 u=a1<base64url> 中的地址\r\n"
    ";   next         页面含有这段文字时还有下一页（原样比较）\r\n"
    ";   no_results   表示确实没有结果的文字，多个用 | 分开\r\n"
    ";   blocked      出现在最终地址或页面中、表示引擎要求人工验证的文字，多个用 | 分开\r\n"
    ";   blocked_empty  1：空白的页面也表示要求验证\r\n"
    ";   header       随请求发送的头“名称: 值”，可以写多行\r\n"
    ";   prime        每次搜索前先访问一次的地址，它给的 Cookie 随这次搜索的请求发送\r\n"
    ";   parallel     同时向这个引擎发出的请求最多几个（0：不限）\r\n"
    ";   delay_ms     两次请求至少相隔的毫秒数（另加至多一半的随机时间）\r\n"
    ";   max_pages    每个网站最多读几页结果\r\n"
    ";   resolve      以这些文字开头的链接是引擎的跳转，多个用 | 分开：程序访问它（不跟随）并显示它指向的地址\r\n"
    ";   resolve_delay_ms  两次跳转请求至少相隔的毫秒数（默认 300）\r\n"
    ";   same_host    1：只留链接在所搜网站上的结果（对不理会 site: 的引擎）\r\n"
    ";   until_empty  1：上一页有结果就再要下一页（对没有“下一页”链接的引擎）\r\n"
    ";   follow_redirects  0：跳转的回答本身就是结果页（它的 Location 与 blocked 比较），不跟随\r\n"
    ";   blocked_status    表示引擎拒绝本程序的状态码，多个用 | 分开（如 403|429）\r\n"
    "; 值写到行尾，两端的空白不算。只有值是数字或单词的键（first、step、link_group、title_group、\r\n"
    "; charset、title_clean、link_decode、parallel、delay_ms、max_pages、blocked_empty、format、\r\n"
    "; resolve_delay_ms、same_host、until_empty、follow_redirects、blocked_status）可以在值后写\r\n"
    "; “; 注释”；地址、正则表达式、文字和头里可以有 ;，它们的注释要另起一行。\r\n"
    "; 某个引擎不再好用时（它改了页面），照它现在的页面改它的正则表达式和文字。\r\n";

constexpr char kBuiltInsHeader[] =
    "; 下面是内置的引擎，都已注释掉，不起作用。要改其中一个，把它整节复制到这里以上，\r\n"
    "; 去掉行首的“; ”再改。\r\n";

// A regular expression on one line: its line breaks and tabs as the engine's escapes.
std::string RegexOnOneLine(std::string_view pattern) {
  std::string line;
  for (const char ch : pattern) {
    switch (ch) {
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\t':
        line += "\\t";
        break;
      default:
        line += ch;
    }
  }
  return line;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  for (const std::string& item : items) {
    if (!joined.empty()) joined += '|';
    joined += item;
  }
  return joined;
}

// The profile as the lines of its section, each commented out (GBK).
std::string CommentedSection(const EngineProfile& profile) {
  std::string section = "; [engine " + profile.name + "]\r\n";
  const auto line = [&section](std::string_view key, std::string_view value) {
    if (value.empty()) return;
    section += "; ";
    section += key;
    section.append(key.size() < 11 ? 11 - key.size() : 0, ' ');
    section += " = ";
    section += value;
    section += kFileLineEnd;
  };
  const auto lines = [&line](std::string_view key, const std::vector<std::string>& values) {
    for (const std::string& value : values) line(key, RegexOnOneLine(value));
  };
  line("address", profile.address);
  line("first", std::to_string(profile.first));
  line("step", std::to_string(profile.step));
  line("charset", CharsetWord(profile.charset));
  if (profile.format != PageFormat::Html) line("format", FormatWord(profile.format));
  line("items", profile.items);
  line("blocked_field", profile.blockedField);
  line("result", RegexOnOneLine(profile.result));
  if (!profile.result.empty()) {
    line("link_group", std::to_string(profile.linkGroup));
    line("title_group", std::to_string(profile.titleGroup));
  }
  line("block", RegexOnOneLine(profile.block));
  line("skip", Joined(profile.skip));
  lines("link", profile.link);
  lines("title", profile.title);
  lines("snippet", profile.snippet);
  line("title_clean", TitleCleanWord(profile.titleClean));
  line("link_decode", LinkDecodeWord(profile.linkDecode));
  line("next", profile.next);
  line("no_results", Joined(profile.noResults));
  line("blocked", Joined(profile.blocked));
  if (profile.blockedWhenEmpty) line("blocked_empty", "1");
  for (const std::string& header : profile.headers) line("header", header);
  line("prime", profile.prime);
  line("parallel", std::to_string(profile.parallel));
  line("delay_ms", std::to_string(profile.delayMs));
  line("max_pages", std::to_string(profile.maxPages));
  line("resolve", Joined(profile.resolve));
  if (!profile.resolve.empty()) line("resolve_delay_ms", std::to_string(profile.resolveDelayMs));
  if (profile.sameHost) line("same_host", "1");
  if (profile.untilEmpty) line("until_empty", "1");
  if (!profile.followRedirects) line("follow_redirects", "0");
  std::vector<std::string> statuses;
  for (const int status : profile.blockedStatus) statuses.push_back(std::to_string(status));
  line("blocked_status", Joined(statuses));
  return section;
}

struct FileLine {
  size_t start = 0;    // first byte
  size_t content = 0;  // bytes before the line end
  size_t length = 0;   // with the line end
};

std::vector<FileLine> LinesOf(std::string_view text, size_t from) {
  std::vector<FileLine> lines;
  for (size_t at = from; at < text.size();) {
    const size_t newline = text.find('\n', at);
    const size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    size_t content = end - at;
    if (newline != std::string_view::npos) --content;
    if (content > 0 && text[at + content - 1] == '\r') --content;
    lines.push_back({at, content, end - at});
    at = end;
  }
  return lines;
}

std::string_view TrimmedBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string DefaultEnginesFileText() {
  std::string text = kFileHeader;
  text += "\r\n[current]\r\nengine = ";
  text += kClassicEngineName;
  text += "\r\n\r\n";
  text += kBuiltInsHeader;
  for (const EngineProfile& profile : BuiltInEngineProfiles()) {
    text += "\r\n";
    text += CommentedSection(profile);
  }
  return GbkToUtf8(text);
}

std::string WithCurrentEngine(std::string_view fileTextUtf8, std::string_view nameGbk) {
  const size_t bodyStart = fileTextUtf8.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const std::string lineEnd = fileTextUtf8.find("\r\n") != std::string_view::npos || fileTextUtf8.find('\n') == std::string_view::npos
                                  ? "\r\n"
                                  : "\n";
  const std::string engineLine = "engine = " + GbkToUtf8(nameGbk);

  std::string out(fileTextUtf8.substr(0, bodyStart));
  bool inCurrent = false;
  bool sawCurrent = false;
  bool setEngine = false;
  std::optional<size_t> afterFirstCurrentHeader;  // where in `out` an engine line may go
  for (const FileLine& line : LinesOf(fileTextUtf8, bodyStart)) {
    const std::string_view content = TrimmedBlanks(fileTextUtf8.substr(line.start, line.content));
    const std::string_view whole = fileTextUtf8.substr(line.start, line.length);
    if (content.starts_with('[') && content.ends_with(']')) {
      inCurrent = text::LowerAscii(TrimmedBlanks(content.substr(1, content.size() - 2))) == "current";
      out += whole;
      if (inCurrent && !sawCurrent) {
        if (line.content == line.length) out += lineEnd;  // the header ended the file
        afterFirstCurrentHeader = out.size();
      }
      sawCurrent = sawCurrent || inCurrent;
      continue;
    }
    const size_t equals = content.find('=');
    const bool engineKey = inCurrent && !content.starts_with(';') && equals != std::string_view::npos &&
                           text::LowerAscii(TrimmedBlanks(content.substr(0, equals))) == "engine";
    if (!engineKey) {
      out += whole;
      continue;
    }
    out += engineLine;
    out += whole.substr(line.content);  // the line's own end
    setEngine = true;
  }
  if (setEngine) return out;
  if (afterFirstCurrentHeader) {
    out.insert(*afterFirstCurrentHeader, engineLine + lineEnd);
    return out;
  }
  out.insert(bodyStart, "[current]" + lineEnd + engineLine + lineEnd + lineEnd);
  return out;
}

}  // namespace search
