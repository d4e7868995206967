#pragma once
// The verdicts kept between runs, in a file beside url.txt: one share a line, UTF-8,
//   link <TAB> code <TAB> state <TAB> kind <TAB> time (UTC, 2027-01-05T01:05:38Z) <TAB> share name
// 有效 and 需提取码 are reused for a day, 失效 for a week; 未知 is never kept. The file
// is read in bounded time whatever it holds: one past its bound in size, or with a
// line the program would not have written, is set aside (renamed) and the program
// starts without it.
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "links/check_verdict.h"
#include "links/share_link.h"

namespace links {

inline constexpr char kVerdictFileName[] = "link_states.txt";

inline constexpr long long kAliveReuseSeconds = 24 * 3600;
inline constexpr long long kDeadReuseSeconds = 7 * 24 * 3600;
// Enough for the shares of a few dozen long searches; the oldest go first.
inline constexpr size_t kMostRememberedVerdicts = 20000;
// Well above what kMostRememberedVerdicts lines take (links are short).
inline constexpr size_t kLargestVerdictFileBytes = size_t{8} << 20;

struct RememberedVerdict {
  std::string link;  // GBK, as listed
  std::string code;
  CheckVerdict verdict;    // Alive, NeedsCode or Dead; the message is not kept
  long long checkedAt = 0;  // seconds since 1970 (UTC)
};

// What identifies a share for checking: its service, id and code. Empty for a link
// of no known service.
std::string ShareKey(const ShareLink& share);

// Whether the verdict may stand at `now` instead of a new check.
bool Reusable(const RememberedVerdict& remembered, long long now);

struct VerdictFileRead {
  std::vector<RememberedVerdict> verdicts;  // in file order
  bool broken = false;                      // then `verdicts` is empty
};

// Reads the file's text.
VerdictFileRead ReadVerdictFileText(std::string_view utf8);
// The file's text for `verdicts`.
std::string VerdictFileText(const std::vector<RememberedVerdict>& verdicts);

// "2027-01-05T01:05:38Z" and back; nullopt for any other text.
std::string UtcTimeText(long long seconds);
std::optional<long long> UtcTimeOf(std::string_view text);

// The program's remembered verdicts, shared by the check threads.
class VerdictStore {
 public:
  // An empty path keeps the verdicts in memory only.
  explicit VerdictStore(std::string pathGbk = {});
  VerdictStore(const VerdictStore&) = delete;
  VerdictStore& operator=(const VerdictStore&) = delete;

  // Reads the file; a broken one is renamed to "<path>.broken" (replacing an older
  // one) and the store starts empty. Returns false when the file was broken.
  bool Load();
  // Writes the file if anything changed since it was read or written: the verdicts
  // still reusable at `now`, newest first up to kMostRememberedVerdicts, through a
  // temporary file that then takes the file's place.
  bool Save(long long now);

  // The verdict for `share` that may stand at `now`, if any.
  std::optional<RememberedVerdict> Find(const ShareLink& share, long long now) const;
  // Keeps `verdict` (a 未知 or unchecked one is not kept, and forgets an earlier one).
  void Remember(const ShareLink& share, const CheckVerdict& verdict, long long now);
  size_t Count() const;

 private:
  const std::string path_;
  mutable std::mutex mutex_;  // guards the two below
  std::map<std::string, RememberedVerdict> verdicts_;  // by ShareKey
  bool changed_ = false;
};

// Seconds since 1970 (UTC) now.
long long NowSeconds();

}  // namespace links
