/*
 * Damages a copy of a valid input with one to four random edits, each working on what the one
 * before it left. Every choice is drawn from the caller's Generator, so the number and order of
 * the draws are part of the result: adding, removing or moving one changes the inputs that follow
 * from the same seed. An empty text, which a cut can leave behind, is accepted by every edit.
 */
#include "tools/fuzz/mutator.h"

#include <algorithm>

namespace fuzz {
namespace {

constexpr size_t kLargeAttributeBytes = size_t{1} << 20;

// The end counts as a place too: a text of 5 bytes gives 0 to 5, an empty one 0.
size_t Position(const std::string& text, Generator& random) { return random.Below(text.size() + 1); }

void FlipBytes(std::string& text, Generator& random) {
  if (text.empty()) return;
  const size_t count = 1 + random.Below(16);
  // The mask is 1 to 255, never 0, so each step changes the byte it hits.
  for (size_t i = 0; i < count; ++i) text[random.Below(text.size())] ^= static_cast<char>(1 + random.Below(255));
}

void Cut(std::string& text, Generator& random) { text.resize(random.Below(text.size() + 1)); }

void DropPiece(std::string& text, Generator& random) {
  const size_t at = Position(text, random);
  // With 10 bytes and `at` 7, 0 to 3 bytes go, 3 reaching exactly to the end.
  text.erase(at, random.Below(text.size() - at + 1));
}

void RepeatPiece(std::string& text, Generator& random) {
  const size_t at = Position(text, random);
  // At most 4096 bytes taken up to 20 times, so one edit adds no more than 81,920 bytes.
  const std::string piece = text.substr(at, random.Below(std::min<size_t>(text.size() - at, 4096) + 1));
  std::string repeated;
  for (size_t times = 1 + random.Below(20); times > 0; --times) repeated += piece;
  text.insert(Position(text, random), repeated);
}

void InsertInvalidUtf8(std::string& text, Generator& random) {
  static constexpr std::string_view kBad[] = {"\x80", "\xC0\xAF", "\xE4\xB8", "\xF8\x88\x80\x80\x80",
                                              "\xED\xA0\x80", "\xFF\xFE", "\xEF\xBB\xBF", "\xC3"};
  for (size_t times = 1 + random.Below(8); times > 0; --times)
    text.insert(Position(text, random), kBad[random.Below(std::size(kBad))]);
}

void InsertNul(std::string& text, Generator& random) {
  // The count-and-character form is needed: "\0" passed as a C string would insert nothing.
  for (size_t times = 1 + random.Below(4); times > 0; --times) text.insert(Position(text, random), 1, '\0');
}

void InsertLargeAttribute(std::string& text, Generator& random) {
  std::string attribute = " data-x=\"";
  attribute.append(kLargeAttributeBytes, static_cast<char>('a' + random.Below(26)));
  // One time in three the quote stays open, and the text after it reads as part of the value up to
  // the next quote.
  if (!random.OneIn(3)) attribute += '"';
  text.insert(Position(text, random), attribute);
}

void InsertTags(std::string& text, Generator& random) {
  static constexpr std::string_view kTags[] = {"<em>", "</em>", "<em><em>", "<<em>em>", "</em</em>>", "<a href=\"",
                                               "<div>", "</div>", "<h3>", "</a></h3><div", "<!--", "-->",
                                               "<script>", "</script>", "<", ">", "\"", "&amp;", "&#", "&#x"};
  const size_t depth = 1 + random.Below(64);
  std::string nested;
  for (size_t i = 0; i < depth; ++i) nested += kTags[random.Below(std::size(kTags))];
  text.insert(Position(text, random), nested);
}

void InsertWords(std::string& text, Generator& random, const MutationVocabulary& vocabulary) {
  if (vocabulary.words.empty()) return;
  const std::string& word = vocabulary.words[random.Below(vocabulary.words.size())];
  std::string repeated;
  // One time in eight the limit is 500 copies instead of 4, for long runs of the same marker.
  for (size_t times = 1 + random.Below(random.OneIn(8) ? 500 : 4); times > 0; --times) repeated += word;
  text.insert(Position(text, random), repeated);
}

}  // namespace

uint64_t Generator::Next() {
  // A state of 0 would stay 0 through these shifts for ever, which is why the constructor replaces
  // a zero seed. The multiplication shapes the returned number only and is not kept in the state.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// A bound of 0 returns before Next, so it uses up no draw.
size_t Generator::Below(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(Next() % bound); }

std::string Mutate(std::string_view input, Generator& random, const MutationVocabulary& vocabulary) {
  std::string text(input);
  for (size_t count = 1 + random.Below(4); count > 0; --count) {
    // 8 and 9 both reach the default, giving words two chances in ten. Case 6 inserts its megabyte
    // one time in four, about one edit in 40; otherwise it counts as an edit but changes nothing.
    switch (random.Below(10)) {
      case 0: FlipBytes(text, random); break;
      case 1: Cut(text, random); break;
      case 2: DropPiece(text, random); break;
      case 3: RepeatPiece(text, random); break;
      case 4: InsertInvalidUtf8(text, random); break;
      case 5: InsertNul(text, random); break;
      case 6: if (random.OneIn(4)) InsertLargeAttribute(text, random); break;
      case 7: InsertTags(text, random); break;
      default: InsertWords(text, random, vocabulary); break;
    }
  }
  return text;
}

}  // namespace fuzz
