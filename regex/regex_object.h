#pragma once
// The program's regular expression: the platform's "VBScript.RegExp" object driven
// through IDispatch. One Create compiles a pattern and runs it over a GBK text,
// keeping every match; the reads below take the matches apart. Indexes are 1-based.
#include <optional>
#include <string>
#include <string_view>

#include "regex/com_ptr.h"
#include "regex/com_value.h"

namespace regex {

struct RegexOptions {
  bool caseSensitive = false;     // case is ignored unless asked for
  std::optional<bool> multiline;  // omitted: true
  std::optional<bool> global;     // omitted: true (every match, left to right)
  bool quoteEscape = false;       // "#引号" in the pattern stands for a double quote
};

// Initialises COM on the constructing thread for its lifetime, so it must be made,
// used and destroyed by one thread. A copy shares the COM objects (their reference
// counts raised) and holds its own copy of the searched text and its own COM
// initialisation; copies stay on the thread of the original.
class RegexObject {
 public:
  RegexObject();
  RegexObject(const RegexObject& other);
  RegexObject& operator=(const RegexObject& other);
  ~RegexObject();

  // True when "Execute" gave a match collection (an empty text gives one with no
  // match). False when the object cannot be created or the pattern does not compile.
  bool Create(std::string_view pattern, std::string_view text, const RegexOptions& options = {});

  std::string GetPattern() const;
  // Every match in the searched text replaced ("$1" names a group).
  std::string Replace(std::string_view replacement) const;
  int MatchCount() const { return matchCount_; }
  // `position` receives the 0-based byte offset of the text in the searched GBK
  // text: -1 when there is no such match or group, -2 when the group's text cannot
  // be found from its match's start.
  std::string MatchText(int match, int* position = nullptr) const;
  std::string SubmatchText(int match, int group, int* position = nullptr) const;
  // Number of groups of the first match; 0 without a match.
  int SubmatchCount() const;

 private:
  void Clear();
  // The match object `match` (1-based) in the one-entry cache; false when absent.
  bool SelectMatch(int match) const;
  bool SelectSubMatches() const;
  int SelectedMatchFirstIndex() const;
  // Byte offset in `searchedText_` of the character at UTF-16 index `unit`.
  int ByteOffsetOfCharacter(int unit) const;

  // Declared first so that it outlives every COM reference below.
  ComInit comInit_;
  ComPtr<IDispatch> regExp_;
  ComPtr<IDispatch> matches_;
  std::string searchedText_;
  int matchCount_ = 0;
  int searchedUnits_ = 0;  // UTF-16 length of the searched text as handed to "Execute"
  bool ignoreCase_ = true;

  // Member numbers found once per Create: every match (and every group list) of one
  // collection is the same kind of object.
  struct MemberIds {
    DISPID item = DISPID_UNKNOWN;
    DISPID value = DISPID_UNKNOWN;
    DISPID firstIndex = DISPID_UNKNOWN;
    DISPID subMatches = DISPID_UNKNOWN;
    DISPID subItem = DISPID_UNKNOWN;
    DISPID subCount = DISPID_UNKNOWN;
  };
  mutable MemberIds ids_;

  // The last match read, so that reading its groups one by one fetches it once.
  mutable int selectedIndex_ = 0;
  mutable ComPtr<IDispatch> selectedMatch_;
  mutable ComPtr<IDispatch> selectedSubMatches_;
  mutable int selectedFirstIndex_ = -1;
  mutable int groupCount_ = -1;

  // Where the last character-to-byte walk stopped; positions are mostly asked for
  // from left to right, so each walk continues from here.
  mutable int walkUnit_ = 0;
  mutable int walkByte_ = 0;
  mutable std::optional<bool> walkAgreesWithConversion_;
};

}  // namespace regex
