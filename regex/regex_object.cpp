/*
 * Runs one pattern over one GBK text through a late-bound COM object and reads the results on
 * demand. Create sets the options and pattern, executes once and keeps the match collection;
 * MatchText and SubmatchText then fetch a match or group by index. These const reads share a
 * mutable cache of the last selected match, its group list and the member ids, which Clear drops
 * along with the collection. The object reports positions in UTF-16 units, so they are turned into
 * byte offsets by walking the stored text, with a text search as fallback.
 */
#include "regex/regex_object.h"

#include "regex/dispatch.h"
#include "text/gbk_text.h"

namespace regex {
namespace {

// Needs COM running on this thread, which comInit_ sees to. Failure at either step gives an empty
// pointer.
ComPtr<IDispatch> CreateRegExp() {
  ComPtr<IDispatch> regExp;
  CLSID classId;
  if (FAILED(CLSIDFromProgID(L"VBScript.RegExp", &classId))) return regExp;
  if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(regExp.Receive()))))
    regExp.Reset();
  return regExp;
}

// A failed lookup leaves the slot at DISPID_UNKNOWN, so the next read tries again.
DISPID MemberId(DISPID& slot, IDispatch* object, const wchar_t* name) {
  if (slot == DISPID_UNKNOWN) slot = DispatchMemberId(object, name);
  return slot;
}

}  // namespace

RegexObject::RegexObject() = default;

// The selected match and the walk state start afresh and comInit_ makes its own CoInitialize call.
// The ids can be copied because both objects read the same collection.
RegexObject::RegexObject(const RegexObject& other)
    : regExp_(other.regExp_.Share()),
      matches_(other.matches_.Share()),
      searchedText_(other.searchedText_),
      matchCount_(other.matchCount_),
      searchedUnits_(other.searchedUnits_),
      ignoreCase_(other.ignoreCase_),
      ids_(other.ids_) {}

RegexObject& RegexObject::operator=(const RegexObject& other) {
  // Without this check Clear would wipe the source before it is copied.
  if (this == &other) return *this;
  Clear();
  regExp_ = other.regExp_.Share();
  matches_ = other.matches_.Share();
  searchedText_ = other.searchedText_;
  matchCount_ = other.matchCount_;
  searchedUnits_ = other.searchedUnits_;
  ignoreCase_ = other.ignoreCase_;
  ids_ = other.ids_;
  return *this;
}

// The COM references go before comInit_ ends COM for the thread (member order).
RegexObject::~RegexObject() = default;

// Everything tied to the old text or collection must go together: a leftover selectedIndex_ or
// walk position would be taken as valid for the new one. ignoreCase_ stays because both callers
// set it afterwards.
void RegexObject::Clear() {
  selectedSubMatches_.Reset();
  selectedMatch_.Reset();
  selectedIndex_ = 0;
  selectedFirstIndex_ = -1;
  groupCount_ = -1;
  walkUnit_ = 0;
  walkByte_ = 0;
  walkAgreesWithConversion_.reset();
  ids_ = MemberIds{};
  matches_.Reset();
  regExp_.Reset();
  searchedText_.clear();
  matchCount_ = 0;
  searchedUnits_ = 0;
}

// Starts from a cleared object, so after a failure the match count is 0 and match reads return
// empty text. regExp_ may remain set, which lets GetPattern still answer after a pattern that does
// not compile.
bool RegexObject::Create(std::string_view pattern, std::string_view text,
                         const RegexOptions& options) {
  Clear();
  searchedText_.assign(text);
  ignoreCase_ = !options.caseSensitive;
  regExp_ = CreateRegExp();
  if (!regExp_) return false;

  IDispatch* regExp = regExp_.Get();
  // The results of these option writes are not checked; of the property writes, just the one for
  // "Pattern" can make Create fail.
  DispatchPut(regExp, L"IgnoreCase", Variant::FromBool(ignoreCase_));
  DispatchPut(regExp, L"Multiline", Variant::FromBool(options.multiline.value_or(true)));
  // The object has no single-line mode: "." never matches a line feed. Asking for
  // one fails harmlessly and is kept so that the object sees the same calls.
  DispatchPut(regExp, L"Singleline", Variant::FromBool(true));
  DispatchPut(regExp, L"Global", Variant::FromBool(options.global.value_or(true)));

  const std::string escaped =
      options.quoteEscape ? text::ReplaceAll(pattern, "#引号", "\"") : std::string(pattern);
  if (!DispatchPut(regExp, L"Pattern", Variant::FromBstr(Bstr::FromGbk(escaped)))) return false;

  Bstr wideText = Bstr::FromGbk(searchedText_);
  if (!wideText.Get()) return false;
  // Read before the move below empties wideText. ByteOffsetOfCharacter later compares its own
  // count with this one.
  searchedUnits_ = static_cast<int>(wideText.Length());
  Variant argument = Variant::FromBstr(std::move(wideText));
  Variant result;
  // An invalid pattern shows up here: "Execute" fails.
  if (!DispatchCall(regExp, DispatchMemberId(regExp, L"Execute"), result, &argument, 1))
    return false;
  matches_ = result.TakeDispatch();
  if (!matches_) return false;

  Variant count;
  if (DispatchGet(matches_.Get(), L"Count", count)) matchCount_ = count.ToInt();
  // SelectMatch relies on a count of 0 or more for its range check.
  if (matchCount_ < 0) matchCount_ = 0;
  return true;
}

std::string RegexObject::GetPattern() const {
  Variant pattern;
  if (!DispatchGet(regExp_.Get(), L"Pattern", pattern)) return {};
  return GbkFromVariant(pattern.Value());
}

// Runs the pattern again over the stored text and leaves that text and the kept matches unchanged.
// With the global option off, just the first match is replaced. An empty return can mean failure
// or a result that really is empty.
std::string RegexObject::Replace(std::string_view replacement) const {
  if (!regExp_) return {};
  Variant arguments[2] = {Variant::FromBstr(Bstr::FromGbk(searchedText_)),
                          Variant::FromBstr(Bstr::FromGbk(replacement))};
  Variant result;
  if (!DispatchCall(regExp_.Get(), DispatchMemberId(regExp_.Get(), L"Replace"), result,
                    arguments, 2))
    return {};
  return GbkFromVariant(result.Value());
}

bool RegexObject::SelectMatch(int match) const {
  if (!matches_ || match < 1 || match > matchCount_) return false;
  if (match == selectedIndex_ && selectedMatch_) return true;
  // The old selection is dropped before fetching, so a failed fetch cannot leave the previous
  // match under a new index. groupCount_, the ids and the walk state stay, since they hold for the
  // whole collection.
  selectedSubMatches_.Reset();
  selectedMatch_.Reset();
  selectedIndex_ = 0;
  selectedFirstIndex_ = -1;
  // The collection counts from 0: match 3 is Item(2).
  Variant index = Variant::FromInt(match - 1);
  Variant item;
  if (!DispatchGet(matches_.Get(), MemberId(ids_.item, matches_.Get(), L"Item"), item, &index, 1))
    return false;
  selectedMatch_ = item.TakeDispatch();
  if (!selectedMatch_) return false;
  selectedIndex_ = match;
  return true;
}

// Call after SelectMatch has succeeded, as it reads selectedMatch_. The group list is kept until
// another match is selected.
bool RegexObject::SelectSubMatches() const {
  if (selectedSubMatches_) return true;
  IDispatch* match = selectedMatch_.Get();
  Variant subMatches;
  if (!DispatchGet(match, MemberId(ids_.subMatches, match, L"SubMatches"), subMatches))
    return false;
  selectedSubMatches_ = subMatches.TakeDispatch();
  if (!selectedSubMatches_) return false;
  // The number of groups comes from the pattern, so it is read once per collection. A failed read
  // is stored as 0 and not repeated.
  if (groupCount_ < 0) {
    Variant count;
    IDispatch* groups = selectedSubMatches_.Get();
    groupCount_ = DispatchGet(groups, MemberId(ids_.subCount, groups, L"Count"), count)
                      ? static_cast<int>(count.ToInt())
                      : 0;
  }
  return true;
}

// Gives the 0-based UTF-16 index of the selected match. A failed read leaves -1, which
// ByteOffsetOfCharacter turns down.
int RegexObject::SelectedMatchFirstIndex() const {
  if (selectedFirstIndex_ >= 0) return selectedFirstIndex_;
  IDispatch* match = selectedMatch_.Get();
  Variant firstIndex;
  if (DispatchGet(match, MemberId(ids_.firstIndex, match, L"FirstIndex"), firstIndex))
    selectedFirstIndex_ = static_cast<int>(firstIndex.ToInt());
  return selectedFirstIndex_;
}

int RegexObject::ByteOffsetOfCharacter(int unit) const {
  // Mirrors the code page 936 conversion: a lead byte and the byte after it are
  // one character, any other byte is one. The walk is trusted only when it counts
  // as many characters over the whole text as the conversion produced.
  const auto characterLength = [this](int at) {
    return (text::IsGbkLeadByte(static_cast<unsigned char>(searchedText_[at])) &&
            at + 1 < static_cast<int>(searchedText_.size()))
               ? 2
               : 1;
  };
  const int size = static_cast<int>(searchedText_.size());
  // This full pass runs once per searched text. If the counts differ, each later request for this
  // text returns -1 and the callers search instead.
  if (!walkAgreesWithConversion_) {
    int units = 0;
    for (int at = 0; at < size; at += characterLength(at)) ++units;
    walkAgreesWithConversion_ = (units == searchedUnits_);
  }
  // An index equal to searchedUnits_ is allowed: it is the end of the text, where an empty match
  // can lie.
  if (!*walkAgreesWithConversion_ || unit < 0 || unit > searchedUnits_) return -1;
  // The walk goes forward, so an earlier position has to start again from 0.
  if (unit < walkUnit_) {
    walkUnit_ = 0;
    walkByte_ = 0;
  }
  // For a one-byte, a two-byte and a one-byte character, unit 2 is reached by stepping from byte 0
  // to 1 to 3, so the result is 3.
  while (walkUnit_ < unit && walkByte_ < size) {
    walkByte_ += characterLength(walkByte_);
    ++walkUnit_;
  }
  return walkByte_;
}

std::string RegexObject::MatchText(int match, int* position) const {
  // Set first so that each early return below reports -1.
  if (position) *position = -1;
  if (!SelectMatch(match)) return {};
  IDispatch* selected = selectedMatch_.Get();
  Variant value;
  if (!DispatchGet(selected, MemberId(ids_.value, selected, L"Value"), value)) return {};
  std::string result = GbkFromVariant(value.Value());
  if (position) {
    const int firstIndex = SelectedMatchFirstIndex();
    const int offset = ByteOffsetOfCharacter(firstIndex);
    // A negative offset means that FirstIndex could not be read or the walk was not usable for
    // this text.
    if (offset >= 0) {
      *position = offset;
    } else {
      // Character index used as a byte position: right only for single-byte text
      // before the match, but never worse than no answer.
      const text::Case compare = ignoreCase_ ? text::Case::IgnoreAscii : text::Case::Exact;
      *position = text::FindText(searchedText_, result, firstIndex, compare) - 1;
    }
  }
  return result;
}

std::string RegexObject::SubmatchText(int match, int group, int* position) const {
  if (position) *position = -1;
  // The order matters: SelectSubMatches needs the selected match and fills groupCount_, which the
  // range check below uses.
  if (!SelectMatch(match) || !SelectSubMatches()) return {};
  if (group < 1 || group > groupCount_) return {};
  IDispatch* groups = selectedSubMatches_.Get();
  // Group 1 is Item(0); the whole match is not part of this list.
  Variant index = Variant::FromInt(group - 1);
  Variant value;
  if (!DispatchGet(groups, MemberId(ids_.subItem, groups, L"Item"), value, &index, 1)) return {};
  std::string result = GbkFromVariant(value.Value());
  if (position) {
    // The object gives no position for a group: search its text from the start of
    // the match that holds it.
    const text::Case compare = ignoreCase_ ? text::Case::IgnoreAscii : text::Case::Exact;
    const int firstIndex = SelectedMatchFirstIndex();
    const int matchStart = ByteOffsetOfCharacter(firstIndex);
    if (matchStart >= 0) {
      const std::string_view rest = std::string_view(searchedText_).substr(matchStart);
      // The search result counts from 1 within `rest`: with matchStart 3 and found 2, the position
      // is 3 + 2 - 1 = 4. The first occurrence from the match's start is the one reported.
      const int found = text::FindText(rest, result, 1, compare);
      *position = found < 0 ? -2 : matchStart + found - 1;
    } else {
      *position = text::FindText(searchedText_, result, firstIndex, compare) - 1;
    }
  }
  return result;
}

int RegexObject::SubmatchCount() const {
  // Selects match 1 if no group list has been read yet, replacing the cached selection. With no
  // matches, SelectMatch fails and the answer is 0.
  if (groupCount_ < 0 && !(SelectMatch(1) && SelectSubMatches())) return 0;
  return groupCount_ < 0 ? 0 : groupCount_;
}

}  // namespace regex
