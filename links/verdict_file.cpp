/*
 * Keeps share-check verdicts in a map guarded by a mutex and carries them between runs in a
 * tab-separated text file. Remember stores a verdict under its ShareKey, and Find hands it back
 * only while Reusable says it is fresh enough. Save copies the fresh entries under the lock, then
 * formats and writes them outside it; Load parses the file the same way and takes the lock only to
 * fill the map. The file holds links rather than keys, so Load rebuilds each key through
 * ReadShareLink. Reading is all or nothing: one unacceptable line discards the whole file.
 */
#include "links/verdict_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "text/code_pages.h"
#include "text/wide_text.h"

namespace links {
namespace {

// Accepted at the start of a file but never written by VerdictFileText.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// This bound and the next are in UTF-8 bytes, as the file stores the text, not in GBK bytes.
constexpr size_t kLongestLink = 2048;
constexpr size_t kLongestName = 600;
constexpr size_t kLongestCode = 16;
constexpr char kNoKind[] = "-";

struct StateWord {
  LinkState state;
  const char8_t* word;
};
// These words are the file format: changing one makes files written earlier count as broken.
// Unknown and Unchecked have no word, so they can be neither written nor read.
constexpr StateWord kStateWords[] = {
    {LinkState::Alive, u8"有效"}, {LinkState::NeedsCode, u8"需提取码"}, {LinkState::Dead, u8"失效"}};

struct KindWord {
  DeadKind kind;
  const char8_t* word;
};
// DeadKind::None has no word, so a Dead verdict without a kind is left out on writing and refused
// on reading.
constexpr KindWord kKindWords[] = {{DeadKind::Cancelled, u8"已取消"}, {DeadKind::Expired, u8"已过期"},
                                   {DeadKind::Violating, u8"违规"},   {DeadKind::NotFound, u8"不存在"},
                                   {DeadKind::Empty, u8"为空"}};

// The u8 literals are UTF-8 whatever the compiler's execution character set; viewing them as char
// lets them be compared with the file's bytes.
std::string_view Word(const char8_t* word) { return reinterpret_cast<const char*>(word); }

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length: 0xE6, which begins "有", has 0xE on top and so
    // needs three bytes. A stray continuation byte gets 0 and fails.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off at the end is invalid too. VerdictFileText relies on this when it
    // shortens a name byte by byte.
    if (length == 0 || at + length > text.size()) return false;
    for (size_t next = 1; next < length; ++next)
      if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return false;
    at += length;
  }
  return true;
}

// A text fit for one field: no tabs, no line breaks.
std::string FieldText(std::string_view text, size_t longest) {
  std::string field;
  // Each tab or line break becomes one space, so a field cannot add a column or a line and its
  // length in bytes does not change.
  for (const char ch : text.substr(0, longest)) field += ch == '\t' || ch == '\r' || ch == '\n' ? ' ' : ch;
  return field;
}

std::vector<std::string_view> FieldsOf(std::string_view line) {
  // Empty fields are kept, since the code and the name may be empty: "a<TAB><TAB>b" gives three.
  // The views point into `line`, whose text must outlive them.
  std::vector<std::string_view> fields;
  while (true) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return fields;
}

bool IsCode(std::string_view code) {
  // An empty code passes, as a share may have none.
  if (code.size() > kLongestCode) return false;
  for (const char ch : code)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return false;
  return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
  // Years are counted from March, which puts a leap day at the very end. 1970-01-01 is thus day
  // 306 of year 1969: era 4, year 369 of the era, day 135080 of the era, and 584388 + 135080 -
  // 719468 = 0.
  year -= month <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

std::optional<unsigned> DigitsAt(std::string_view text, size_t at, size_t count) {
  unsigned value = 0;
  for (size_t index = at; index < at + count; ++index) {
    // Only plain digits count; a sign or a blank makes the field unreadable.
    if (index >= text.size() || text[index] < '0' || text[index] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[index] - '0');
  }
  return value;
}

// One line read, or nullopt when the program would not have written it.
std::optional<RememberedVerdict> LineVerdict(std::string_view line) {
  const std::vector<std::string_view> fields = FieldsOf(line);
  if (fields.size() != 6) return std::nullopt;
  RememberedVerdict remembered;
  if (fields[0].empty() || fields[0].size() > kLongestLink || fields[5].size() > kLongestName) return std::nullopt;
  if (!IsCode(fields[1])) return std::nullopt;
  remembered.link = text::Utf8ToGbk(fields[0]);
  remembered.code = std::string(fields[1]);
  for (const StateWord& state : kStateWords)
    if (fields[2] == Word(state.word)) remembered.verdict.state = state.state;
  // Relies on a new CheckVerdict starting as Unchecked: that state still being there means no word
  // matched. The dead kind is tested against None in the same way.
  if (remembered.verdict.state == LinkState::Unchecked) return std::nullopt;
  // A dead share must name a known kind, and any other state must have exactly "-", which is how
  // VerdictFileText writes them.
  if (remembered.verdict.state == LinkState::Dead) {
    for (const KindWord& kind : kKindWords)
      if (fields[3] == Word(kind.word)) remembered.verdict.dead = kind.kind;
    if (remembered.verdict.dead == DeadKind::None) return std::nullopt;
  } else if (fields[3] != kNoKind) {
    return std::nullopt;
  }
  const std::optional<long long> time = UtcTimeOf(fields[4]);
  if (!time) return std::nullopt;
  remembered.checkedAt = *time;
  remembered.verdict.shareName = text::Utf8ToGbk(fields[5]);
  return remembered;
}

}  // namespace

std::string ShareKey(const ShareLink& share) {
  if (share.service == Service::None || share.shareId.empty()) return {};
  // The code is part of the key, so one share tried with two codes has two entries. The service's
  // number lives only in memory, so reordering the enum does not affect saved files.
  return std::to_string(static_cast<int>(share.service)) + '\t' + share.shareId + '\t' + share.code;
}

// The limits are exclusive: an Alive verdict 86399 seconds old still stands, one of 86400 does
// not. A check time up to 60 seconds ahead of `now` is tolerated.
bool Reusable(const RememberedVerdict& remembered, long long now) {
  const long long age = now - remembered.checkedAt;
  // A time ahead of the clock (the clock was put back) proves nothing.
  if (age < -60) return false;
  switch (remembered.verdict.state) {
    case LinkState::Alive:
    case LinkState::NeedsCode: return age < kAliveReuseSeconds;
    case LinkState::Dead: return age < kDeadReuseSeconds;
    case LinkState::Unchecked:
    case LinkState::Unknown: break;
  }
  return false;
}

std::string UtcTimeText(long long seconds) {
  // Rounds down for times before 1970 too: -1 gives day -1 and second 86399, which is 23:59:59 on
  // 1969-12-31.
  const long long days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
  const long long secondOfDay = seconds - days * 86400;
  // Civil date from days (the inverse of DaysFromCivil).
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term matters on the era's final day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  // Month index 0 is March, so 10 and 11 are January and February, which belong to the next
  // calendar year; the line below adds it.
  const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", year, month, day, secondOfDay / 3600,
                secondOfDay / 60 % 60, secondOfDay % 60);
  return buffer;
}

std::optional<long long> UtcTimeOf(std::string_view text) {
  // The length is tested first, which keeps the fixed positions after it in range.
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z')
    return std::nullopt;
  const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
  const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2), second = DigitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  // "1970-01-02T00:01:05Z" gives 1 * 86400 + 0 + 60 + 5 = 86465.
  return DaysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

VerdictFileRead ReadVerdictFileText(std::string_view utf8) {
  VerdictFileRead read;
  read.broken = utf8.size() > kLargestVerdictFileBytes;
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  // An oversized text is already broken here, so its bytes are not scanned at all.
  read.broken = read.broken || !IsValidUtf8(utf8);
  while (!read.broken && !utf8.empty()) {
    const size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    // The last line may lack a line break. Without the npos case, `end + 1` would wrap to 0 and
    // the same text would be read forever.
    utf8 = end == std::string_view::npos ? std::string_view() : utf8.substr(end + 1);
    // Lines ending in LF alone are accepted as well as the CRLF the writer uses.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    std::optional<RememberedVerdict> verdict = LineVerdict(line);
    if (!verdict) {
      read.broken = true;
      break;
    }
    read.verdicts.push_back(std::move(*verdict));
  }
  // Verdicts read before the bad line are dropped too, so callers never see part of a broken file.
  if (read.broken) read.verdicts.clear();
  return read;
}

std::string VerdictFileText(const std::vector<RememberedVerdict>& verdicts) {
  std::string text;
  for (const RememberedVerdict& remembered : verdicts) {
    const CheckVerdict& verdict = remembered.verdict;
    std::string_view state;
    for (const StateWord& word : kStateWords)
      if (word.state == verdict.state) state = Word(word.word);
    // Verdicts the reader would refuse for their state or code are skipped, since one refused line
    // would cost the whole file.
    if (state.empty() || !IsCode(remembered.code)) continue;
    std::string_view kind = kNoKind;
    if (verdict.state == LinkState::Dead) {
      // Cleared so that an unmatched kind shows up as empty instead of passing as "-".
      kind = {};
      for (const KindWord& word : kKindWords)
        if (word.kind == verdict.dead) kind = Word(word.word);
      if (kind.empty()) continue;
    }
    const std::string link = FieldText(text::GbkToUtf8(remembered.link), kLongestLink);
    // The reader refuses a line with an empty link.
    if (link.empty()) continue;
    std::string name = FieldText(text::GbkToUtf8(verdict.shareName), kLongestName);
    // Cut back to a whole character.
    while (!name.empty() && !IsValidUtf8(name)) name.pop_back();
    text += link;
    text += '\t';
    text += remembered.code;
    text += '\t';
    text += state;
    text += '\t';
    text += kind;
    text += '\t';
    text += UtcTimeText(remembered.checkedAt);
    text += '\t';
    text += name;
    text += "\r\n";
  }
  return text;
}

long long NowSeconds() {
  // Read for every row a search lists: the C library's time() costs some
  // microseconds under Wine, the system's clock a fraction of that.
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // FILETIME counts 100-nanosecond steps from 1601 in two 32-bit halves. The high half is widened
  // before the shift, as a 32-bit value cannot be shifted by 32.
  const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  constexpr unsigned long long kTicksPerSecond = 10000000;
  constexpr unsigned long long kSecondsFrom1601To1970 = 11644473600;
  return static_cast<long long>(ticks / kTicksPerSecond - kSecondsFrom1601To1970);
}

VerdictStore::VerdictStore(std::string pathGbk) : path_(std::move(pathGbk)) {}

bool VerdictStore::Load() {
  // With no path there is nothing to read and the store works from memory.
  if (path_.empty()) return true;
  std::string content;
  bool broken = false;
  const HANDLE file = CreateFileW(text::WideFromGbk(path_).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;  // none yet
  LARGE_INTEGER size{};
  // The size is checked before the buffer is allocated, so a huge file costs no memory.
  if (!GetFileSizeEx(file, &size) || size.QuadPart > static_cast<LONGLONG>(kLargestVerdictFileBytes)) {
    broken = true;
  } else {
    content.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    if (!content.empty() && !ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr)) got = 0;
    // Cut to the bytes really read, so that no zero filler reaches the parser.
    content.resize(got);
  }
  // Must come before the rename below: the file was opened without sharing delete access, so it
  // cannot be moved while the handle is open.
  CloseHandle(file);
  VerdictFileRead read;
  if (!broken) read = ReadVerdictFileText(content);
  if (broken || read.broken) {
    MoveFileExW(text::WideFromGbk(path_).c_str(), text::WideFromGbk(path_ + ".broken").c_str(), MOVEFILE_REPLACE_EXISTING);
    std::lock_guard lock(mutex_);
    verdicts_.clear();
    return false;
  }
  std::lock_guard lock(mutex_);
  verdicts_.clear();
  for (RememberedVerdict& remembered : read.verdicts) {
    ShareLink share = ReadShareLink(remembered.link);
    // The file's code replaces whatever the link alone yields, because the code may have come from
    // a title or snippet. The key then equals the one Remember used.
    share.code = remembered.code;
    const std::string key = ShareKey(share);
    if (key.empty()) continue;  // a service the program no longer knows
    auto& slot = verdicts_[key];
    // For duplicate keys the newer check wins, and the later line on a tie. A new slot starts at 0
    // and parsed times are never below that, so the first line for a key is always stored.
    if (slot.checkedAt <= remembered.checkedAt) slot = std::move(remembered);
  }
  changed_ = false;
  return true;
}

bool VerdictStore::Save(long long now) {
  std::vector<RememberedVerdict> kept;
  {
    std::lock_guard lock(mutex_);
    if (!changed_ || path_.empty()) return true;
    // Expired verdicts are only left out of the file; they stay in the map.
    for (const auto& [key, remembered] : verdicts_)
      if (Reusable(remembered, now)) kept.push_back(remembered);
    // Cleared under the lock before the writing starts, so a Remember that arrives meanwhile sets
    // it again and the next Save picks that change up.
    changed_ = false;
  }
  std::sort(kept.begin(), kept.end(),
            [](const RememberedVerdict& a, const RememberedVerdict& b) { return a.checkedAt > b.checkedAt; });
  // After the newest-first sort, this drops the oldest.
  if (kept.size() > kMostRememberedVerdicts) kept.resize(kMostRememberedVerdicts);
  const std::string content = VerdictFileText(kept);
  const std::string temporary = path_ + ".tmp";
  const HANDLE file =
      CreateFileW(text::WideFromGbk(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Flushed before the rename, so that the new file's contents reach the disk before it takes over
  // the old name.
  const bool wrote = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                     written == content.size() && FlushFileBuffers(file);
  // The handle shares nothing, so it has to be closed before the file can be moved or deleted.
  CloseHandle(file);
  // The temporary file stands beside the real one, which keeps the move within one folder. Until
  // it succeeds the previous file is untouched.
  if (!wrote || !MoveFileExW(text::WideFromGbk(temporary).c_str(), text::WideFromGbk(path_).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(text::WideFromGbk(temporary).c_str());
    std::lock_guard lock(mutex_);
    // After a failed write or move the changes count as unsaved again, so a later Save retries.
    changed_ = true;
    return false;
  }
  return true;
}

std::optional<RememberedVerdict> VerdictStore::Find(const ShareLink& share, long long now) const {
  const std::string key = ShareKey(share);
  if (key.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  const auto found = verdicts_.find(key);
  if (found == verdicts_.end() || !Reusable(found->second, now)) return std::nullopt;
  // Returns a copy, since another thread may change or erase the entry once the lock is released.
  return found->second;
}

void VerdictStore::Remember(const ShareLink& share, const CheckVerdict& verdict, long long now) {
  const std::string key = ShareKey(share);
  if (key.empty()) return;
  std::lock_guard lock(mutex_);
  const bool kept = verdict.state == LinkState::Alive || verdict.state == LinkState::NeedsCode ||
                    verdict.state == LinkState::Dead;
  if (!kept) {
    // The erase stands left of `||` so that it always runs; the other way round it would be
    // skipped whenever `changed_` was already true.
    changed_ = verdicts_.erase(key) > 0 || changed_;
    return;
  }
  RememberedVerdict remembered;
  remembered.link = share.link;
  remembered.code = share.code;
  remembered.verdict = verdict;
  // The file has no field for the message, so an entry is the same before and after a restart.
  remembered.verdict.message.clear();
  remembered.checkedAt = now;
  verdicts_[key] = std::move(remembered);
  changed_ = true;
  // The oldest go once the store is well past its bound, so memory stays flat.
  if (verdicts_.size() > kMostRememberedVerdicts * 2) {
    // Keys are collected and sorted by age first, because the map is ordered by key and must not
    // be erased from while it is being walked.
    std::vector<std::pair<long long, std::string>> ages;
    for (const auto& [entryKey, entry] : verdicts_) ages.emplace_back(entry.checkedAt, entryKey);
    std::sort(ages.begin(), ages.end());
    // Trims to the bound itself, not just below twice the bound: at 40001 entries the oldest 20001
    // go and 20000 stay, so the sort is needed only rarely.
    for (size_t at = 0; at + kMostRememberedVerdicts < ages.size(); ++at) verdicts_.erase(ages[at].second);
  }
}

size_t VerdictStore::Count() const {
  std::lock_guard lock(mutex_);
  // Counts expired entries too, as they remain in the map until replaced, erased or trimmed.
  return verdicts_.size();
}

}  // namespace links
