// Result rows' links, titles and snippets, valid and then mutated, through the
// share link reader: no crash, bounded time, a service only with a share id, and a
// code only of letters and digits, pasted back with its link.
#include "links/share_link.h"
#include "tools/fuzz/fuzz_round.h"

namespace fuzz {
namespace {

struct Row {
  std::string link, title, snippet;
};

// Codes stand in the link, the title, the snippet, several of these or none. The first row has a
// different one in each, ab12, zz99 and wx3k, so the reader has to choose.
const Row kRows[] = {
    {"https://pan.baidu.com/s/1AbCdEfGh?pwd=ab12", "电影 提取码: zz99", "链接: https://pan.baidu.com/s/1AbCdEfGh 提取码：wx3k"},
    {"https://pan.baidu.com/share/init?surl=AbCdEfGh&pwd=ab12", "密码:abcd", ""},
    {"https://pan.quark.cn/s/0123456789ab#/list/share?pwd=Zz99", "访问码　 abcd", "PWD=Ab3d"},
    {"https://cloud.189.cn/t/AbCdEf12", "", "https://cloud.189.cn/t/AbCdEf12（访问码：x7y8）"},
    {"https://115.com/s/sw3abcd1234#password=x1y2", "提取码【k9m2】", ""},
    {"https://wwi.lanzoux.com/iAbCd1234ef?p=abc", "密码:abcdef", ""},
    {"https://yun.139.com/shareweb/#/w/i/2qidAbCd12", "", ""},
    {"https://caiyun.139.com/m/i?2qidAbCd12", "提取码 ab12", ""},
};

MutationVocabulary RowVocabulary() {
  // The NUL is built by count, since a literal "\0" would become an empty word.
  return {{"?", "&", "#", "/", "=", "pwd=", "password=", "p=", "surl=", "/s/", "/t/", "://", "提取码", "密码", "：", ":",
           "　", "【", "\xE4\xB8", "\xFF", "\x81", std::string(1, '\0'), "alipan.com", "lanzoux.com", "123pan.com"}};
}

// An empty code passes, as a row may have none; 17 characters fail. The ranges are spelled out so
// that bytes above 127 are refused whatever the locale or the sign of char.
bool IsCode(std::string_view code) {
  if (code.size() > 16) return false;
  for (const char ch : code)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return false;
  return true;
}

}  // namespace

Round RunShareLinkRound(const RoundSettings& settings) {
  Round round("share-links");
  Generator random(settings.seed ^ 0x5348415200000000ull);
  const MutationVocabulary vocabulary = RowVocabulary();
  for (size_t number = 0; number < settings.inputs; ++number) {
    const Row& row = kRows[random.Below(std::size(kRows))];
    // The three texts are mutated independently, leaving about one row in 12 wholly unchanged (1/3
    // x 1/2 x 1/2).
    const std::string link = random.OneIn(3) ? row.link : Mutate(row.link, random, vocabulary);
    const std::string title = random.OneIn(2) ? row.title : Mutate(row.title, random, vocabulary);
    const std::string snippet = random.OneIn(2) ? row.snippet : Mutate(row.snippet, random, vocabulary);
    // Joined just for the saved file; the reader gets the three texts separately.
    round.Begin(number, link + "\n" + title + "\n" + snippet);
    const links::ShareLink share = links::ReadShareLink(link, title, snippet);
    // Within the timed span, so the limit covers reading the row and building the pasted link
    // together.
    const std::string pasted = links::LinkWithCode(share);
    if (round.End() > kSlowInputMs) round.Fail("a row took over a second");
    // Compares two yes-or-no answers, so it fails both for a service with an empty id and for an
    // id with no service.
    if ((share.service == links::Service::None) != share.shareId.empty()) round.Fail("a service without a share id");
    if (share.service == links::Service::None && !share.code.empty()) round.Fail("a code without a service");
    if (!IsCode(share.code)) round.Fail("a code that is not letters and digits");
    if (share.link != link) round.Fail("the link was not kept as listed");
    if (!share.code.empty() && pasted.find(share.code) == std::string::npos) round.Fail("the pasted link lost its code");
    // The address is what stands before the first "?" or "#": "/s/1AbCdEfGh?pwd=ab12" must still
    // begin with "/s/1AbCdEfGh". With neither sign, find_first_of gives npos and substr takes the
    // whole link.
    if (!pasted.starts_with(link.substr(0, link.find_first_of("?#")))) round.Fail("the pasted link lost its address");
  }
  return round;
}

}  // namespace fuzz
