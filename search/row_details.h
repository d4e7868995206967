#pragma once
// What the program keeps of a result row beyond the cells the lists show. The
// records live beside the lists (GUI thread only); a list row names its record by
// its item data, and the filtered list's copy of a row names the same record.
#include <windows.h>

#include <string>
#include <vector>

#include "links/check_verdict.h"
#include "links/share_link.h"
#include "search/engines/result_page_reader.h"

namespace search {

struct RowDetails {
  std::string snippet;  // GBK; the engine's description of the result, may be empty
  links::ShareLink share = {};  // the link's service, share id and extraction code
  links::CheckVerdict verdict = {};  // the share's check; Unchecked until one is told
  long long checkedAt = 0;      // when it was checked, seconds since 1970 (UTC)
  bool waiting = false;         // a check is asked and not told yet
  int resultRow = -1;           // its row in the result list, which only grows until cleared
};

// The rows' checks as the status line counts them.
struct LinkTally {
  bool counted = false;  // some row was asked to be checked
  int alive = 0;         // 有效 and 需提取码
  int dead = 0;
  int waiting = 0;
};

// What the 状态 column shows for the row: 待查 while a check is asked, the verdict
// (a 未知 one with a "?"), else nothing.
std::string StateCellText(const RowDetails& details);

// The record a found row goes into the list with.
RowDetails DetailsOf(const FoundRow& found);

// A record's id is never given twice: a row, or a late answer about a row, left
// from a list cleared since names no record. 0 names none.
using RowDetailsId = LPARAM;

class RowDetailsStore {
 public:
  RowDetailsId Add(RowDetails details);
  const RowDetails* Find(RowDetailsId id) const;
  RowDetails* Find(RowDetailsId id);
  // The rows the records belonged to are gone.
  void Clear();
  size_t Size() const { return records_.size(); }

 private:
  std::vector<RowDetails> records_;
  RowDetailsId firstId_ = 1;  // the id of records_[0]
};

// The record of row `row` (0-based) of a result list or the filtered list; null when
// the row has none.
const RowDetails* ListRowDetails(const RowDetailsStore& store, HWND list, int row);

}  // namespace search
