// link_states.txt texts, valid and then mutated, through the verdict file's reader:
// no crash, bounded time, and a file either set aside whole or read into verdicts
// the program itself would have written (so writing them and reading them back
// gives them again).
#include "links/verdict_file.h"
#include "tools/fuzz/fuzz_round.h"

namespace fuzz {
namespace {

std::string ValidFile() {
  std::vector<links::RememberedVerdict> verdicts;
  const char* const links[] = {"https://pan.baidu.com/s/1AbCdEfGh", "https://www.alipan.com/s/AbCdEfGhIjK",
                               "https://cloud.189.cn/t/AbCdEf12", "https://wwi.lanzoux.com/iAbCd1234ef"};
  // Goes up by one for each verdict, so the eight have times of their own, 1798000000 to
  // 1798000007.
  long long time = 1798000000;
  for (const char* link : links) {
    links::RememberedVerdict alive;
    alive.link = link;
    alive.code = "ab12";
    alive.verdict = links::AliveVerdict("电影合集");
    alive.checkedAt = time++;
    verdicts.push_back(alive);
    // Same link as the one before but without its code, so the file holds two verdicts for each
    // link that differ in code, state and time.
    links::RememberedVerdict dead = alive;
    dead.code.clear();
    dead.verdict = links::DeadVerdict(links::DeadKind::Violating);
    dead.checkedAt = time++;
    verdicts.push_back(dead);
  }
  return links::VerdictFileText(verdicts);
}

MutationVocabulary FileVocabulary() {
  // Among these are an impossible date, a time one second before 1970, which would be -1 as a
  // count of seconds, and a word of 17 letters, one more than IsWhole allows a code.
  return {{"\t", "\r\n", "\n", "有效", "需提取码", "失效", "未知", "已取消", "违规", "为空", "-", "2027-01-05T01:05:38Z",
           "9999-99-99T99:99:99Z", "1969-12-31T23:59:59Z", "https://pan.quark.cn/s/", "\xEF\xBB\xBF", "\xE4\xB8", "\xFF",
           std::string(1, '\0'), "abcdefghijklmnopq"}};
}

bool IsWhole(const links::RememberedVerdict& remembered) {
  const links::CheckVerdict& verdict = remembered.verdict;
  const bool state = verdict.state == links::LinkState::Alive || verdict.state == links::LinkState::NeedsCode ||
                     verdict.state == links::LinkState::Dead;
  // Both sides must agree: a dead link needs a kind of death, and a link in another state must
  // have none.
  const bool kind = (verdict.state == links::LinkState::Dead) == (verdict.dead != links::DeadKind::None);
  return state && kind && !remembered.link.empty() && remembered.code.size() <= 16 && remembered.checkedAt >= 0;
}

}  // namespace

Round RunVerdictFileRound(const RoundSettings& settings) {
  Round round("link_states.txt");
  Generator random(settings.seed ^ 0x5645524400000000ull);
  const std::string valid = ValidFile();
  const MutationVocabulary vocabulary = FileVocabulary();
  const links::VerdictFileRead validRead = links::ReadVerdictFileText(valid);
  // Four links with two verdicts each make 8; a change to the links in ValidFile has to change
  // this number too.
  if (validRead.broken || validRead.verdicts.size() != 8) round.Fail("the unmutated file does not read");
  for (size_t number = 0; number < settings.inputs; ++number) {
    const std::string file = random.OneIn(20) ? valid : Mutate(valid, random, vocabulary);
    round.Begin(number, file);
    const links::VerdictFileRead read = links::ReadVerdictFileText(file);
    if (round.End() > kSlowInputMs) round.Fail("a file took over a second");
    // A file is taken whole or not at all, so nothing read before the damage may come back with
    // the broken flag.
    if (read.broken && !read.verdicts.empty()) round.Fail("a broken file gave verdicts");
    for (const links::RememberedVerdict& remembered : read.verdicts)
      if (!IsWhole(remembered)) round.Fail("a verdict the program would not write was read");
    // Runs after the clock has stopped, and for broken files too: their empty list must be written
    // as a text that reads back unbroken with no verdicts.
    const links::VerdictFileRead again = links::ReadVerdictFileText(links::VerdictFileText(read.verdicts));
    // Compares the counts, which shows a verdict that was dropped, merged or split on the way
    // through the file.
    if (again.broken || again.verdicts.size() != read.verdicts.size())
      round.Fail("the verdicts read do not read back once written");
  }
  return round;
}

}  // namespace fuzz
