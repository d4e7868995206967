#include <windows.h>

#include <fstream>
#include <string>

#include "doctest.h"
#include "links/verdict_file.h"
#include "tests/support/child_process.h"

using links::CheckVerdict;
using links::DeadKind;
using links::LinkState;
using links::RememberedVerdict;
using links::VerdictStore;

namespace {

constexpr long long kNow = 1798000000;  // 2026-12-23

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteText(const std::string& path, std::string_view content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

links::ShareLink Share(const char* link, const char* title = "") { return links::ReadShareLink(link, title); }

}  // namespace

TEST_CASE("a kept verdict stands for a day when alive, a week when dead, never when unknown") {
  struct Case {
    CheckVerdict verdict;
    long long age;
    bool reused;
  };
  const Case cases[] = {
      {links::AliveVerdict("片"), 0, true},
      {links::AliveVerdict(), links::kAliveReuseSeconds - 1, true},
      {links::AliveVerdict(), links::kAliveReuseSeconds, false},
      {links::NeedsCodeVerdict(), links::kAliveReuseSeconds - 1, true},
      {links::NeedsCodeVerdict(), links::kAliveReuseSeconds + 1, false},
      {links::DeadVerdict(DeadKind::Cancelled), links::kAliveReuseSeconds + 1, true},
      {links::DeadVerdict(DeadKind::Expired), links::kDeadReuseSeconds - 1, true},
      {links::DeadVerdict(DeadKind::Empty), links::kDeadReuseSeconds, false},
      // A check time ahead of the clock: the clock was put back.
      {links::AliveVerdict(), -3600, false},
  };
  for (const Case& item : cases) {
    CAPTURE(links::VerdictText(item.verdict));
    CAPTURE(item.age);
    VerdictStore store;
    const links::ShareLink share = Share("https://pan.quark.cn/s/0123456789ab", "提取码: ab12");
    store.Remember(share, item.verdict, kNow - item.age);
    CHECK(store.Find(share, kNow).has_value() == item.reused);
  }
  VerdictStore store;
  const links::ShareLink share = Share("https://pan.quark.cn/s/0123456789ab");
  store.Remember(share, links::AliveVerdict(), kNow);
  REQUIRE(store.Find(share, kNow));
  // A later 未知 is not kept, and the verdict before it no longer stands.
  store.Remember(share, links::UnknownVerdict(links::UnknownReason::RateLimited), kNow);
  CHECK_FALSE(store.Find(share, kNow));
  CHECK(store.Count() == 0);
}

TEST_CASE("verdicts are kept by share: the same share in another link form finds them, another code does not") {
  VerdictStore store;
  store.Remember(Share("https://pan.baidu.com/s/1AbCdEfGh?pwd=ab12"), links::DeadVerdict(DeadKind::Violating), kNow);
  CHECK(store.Find(Share("http://pan.baidu.com/s/1AbCdEfGh", "提取码: ab12"), kNow));
  CHECK(store.Find(Share("https://pan.baidu.com/share/init?surl=AbCdEfGh&pwd=ab12"), kNow));
  CHECK_FALSE(store.Find(Share("https://pan.baidu.com/s/1AbCdEfGh"), kNow));
  CHECK_FALSE(store.Find(Share("https://pan.baidu.com/s/1AbCdEfGh?pwd=zz99"), kNow));
  store.Remember(Share("https://www.example.com/a"), links::AliveVerdict(), kNow);
  CHECK(store.Count() == 1);
}

TEST_CASE("the verdict file: written through a temporary file, read back, the expired and the oldest left out") {
  testsupport::TempDirectory directory;
  const std::string path = directory.File("link_states.txt");
  {
    VerdictStore store(path);
    CHECK(store.Load());
    store.Remember(Share("https://www.alipan.com/s/AbCdEfGhIjK", "提取码: 8k2m"), links::AliveVerdict("电影\t合集"),
                   kNow - 60);
    store.Remember(Share("https://cloud.189.cn/t/AbCdEf12"), links::DeadVerdict(DeadKind::Expired, "已过期"), kNow);
    store.Remember(Share("https://115.com/s/sw3abcd1234"), links::NeedsCodeVerdict(), kNow - 2 * 86400);
    CHECK(store.Save(kNow));
  }
  CHECK_FALSE(Exists(path + ".tmp"));
  const std::string text = FileText(path);
  CHECK(text == Utf8(u8"https://cloud.189.cn/t/AbCdEf12\t\t失效\t已过期\t2026-12-23T04:26:40Z\t\r\n"
                     u8"https://www.alipan.com/s/AbCdEfGhIjK\t8k2m\t有效\t-\t2026-12-23T04:25:40Z\t电影 合集\r\n"));

  VerdictStore again(path);
  CHECK(again.Load());
  CHECK(again.Count() == 2);
  const auto alive = again.Find(Share("https://www.alipan.com/s/AbCdEfGhIjK", "提取码: 8k2m"), kNow);
  REQUIRE(alive);
  CHECK(alive->verdict.state == LinkState::Alive);
  CHECK(alive->verdict.shareName == "电影 合集");
  CHECK(alive->checkedAt == kNow - 60);
  const auto dead = again.Find(Share("https://cloud.189.cn/t/AbCdEf12"), kNow);
  REQUIRE(dead);
  CHECK(dead->verdict.dead == DeadKind::Expired);
  CHECK(dead->verdict.message.empty());

  // Past the bound, the oldest go.
  VerdictStore many(path);
  for (size_t at = 0; at < links::kMostRememberedVerdicts + 5; ++at) {
    const std::string link = "https://pan.quark.cn/s/q" + std::to_string(100000000 + at);
    many.Remember(Share(link.c_str()), links::AliveVerdict(), kNow - 10000 + static_cast<long long>(at) % 10000);
  }
  CHECK(many.Save(kNow));
  VerdictStore bounded(path);
  CHECK(bounded.Load());
  CHECK(bounded.Count() == links::kMostRememberedVerdicts);
  CHECK(FileText(path).size() <= links::kLargestVerdictFileBytes);
}

TEST_CASE("a broken verdict file is set aside and the program starts without it") {
  const std::string good = Utf8(u8"https://pan.quark.cn/s/0123456789ab\t\t有效\t-\t2026-12-23T04:26:40Z\t名\n");
  struct Case {
    const char* what;
    std::string content;
  };
  const Case cases[] = {
      {"five fields", Utf8(u8"https://pan.quark.cn/s/0123456789ab\t\t有效\t-\t2026-12-23T04:26:40Z\n")},
      {"unknown state", Utf8(u8"https://pan.quark.cn/s/0123456789ab\t\t未知\t-\t2026-12-23T04:26:40Z\t\n")},
      {"dead without kind", Utf8(u8"https://pan.quark.cn/s/0123456789ab\t\t失效\t-\t2026-12-23T04:26:40Z\t\n")},
      {"bad time", Utf8(u8"https://pan.quark.cn/s/0123456789ab\t\t有效\t-\t2026-13-23T07:33:20Z\t\n")},
      {"bad code", Utf8(u8"https://pan.quark.cn/s/0123456789ab\tab 12\t有效\t-\t2026-12-23T04:26:40Z\t\n")},
      {"not UTF-8", good + "\xB2\xE2\xCA\xD4\n"},
      {"binary", std::string("\0\1\2\3", 4)},
      {"huge", std::string(links::kLargestVerdictFileBytes + 1, 'x')},
      {"long line", good + std::string(100000, 'a') + "\t\t有效\t-\t2026-12-23T04:26:40Z\t\n"},
  };
  for (const Case& item : cases) {
    CAPTURE(std::string(item.what));
    testsupport::TempDirectory directory;
    const std::string path = directory.File("link_states.txt");
    WriteText(path, item.content);
    VerdictStore store(path);
    CHECK_FALSE(store.Load());
    CHECK(store.Count() == 0);
    CHECK_FALSE(Exists(path));
    CHECK(FileText(path + ".broken") == item.content);
    // The program goes on and writes a good file in its place.
    store.Remember(Share("https://pan.quark.cn/s/0123456789ab"), links::AliveVerdict(), kNow);
    CHECK(store.Save(kNow));
    VerdictStore reread(path);
    CHECK(reread.Load());
    CHECK(reread.Count() == 1);
  }
  // Blank lines, a byte-order mark, CR LF and a link of a service no longer known are no fault.
  const links::VerdictFileRead read = links::ReadVerdictFileText(
      "\xEF\xBB\xBF\r\n" + good + "\r\n" +
      Utf8(u8"https://gone.example/s/abc\t\t有效\t-\t2026-12-23T04:26:40Z\t\n"));
  CHECK_FALSE(read.broken);
  CHECK(read.verdicts.size() == 2);
}

TEST_CASE("check times read and write as UTC") {
  CHECK(links::UtcTimeText(0) == "1970-01-01T00:00:00Z");
  CHECK(links::UtcTimeText(951782400) == "2000-02-29T00:00:00Z");
  CHECK(links::UtcTimeText(kNow) == "2026-12-23T04:26:40Z");
  for (const long long seconds : {0LL, 951782400LL, 951868799LL, kNow, 4102444800LL})
    CHECK(links::UtcTimeOf(links::UtcTimeText(seconds)) == seconds);
  CHECK_FALSE(links::UtcTimeOf("2026-12-23 07:33:20Z"));
  CHECK_FALSE(links::UtcTimeOf("2026-12-23T07:33:2xZ"));
  CHECK_FALSE(links::UtcTimeOf("1969-12-31T23:59:59Z"));
  CHECK_FALSE(links::UtcTimeOf(""));
}
