#pragma once
// Mutations of an input text, chosen by a seeded generator: the same seed gives the
// same inputs on every machine, so a failing input can be made again from its seed
// and number alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// xorshift64*: small, fast, and the same everywhere (the standard library's
// distributions may differ between library versions).
class Generator {
 public:
  explicit Generator(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next();
  // Uniform in [0, bound); 0 when bound is 0.
  size_t Below(size_t bound);
  bool OneIn(size_t n) { return Below(n) == 0; }

 private:
  uint64_t state_;
};

// Texts a mutation may insert: the markers and tags of the pages being read.
struct MutationVocabulary {
  std::vector<std::string> words;
};

// One to four mutations of `input`: bytes flipped, cut anywhere, a piece repeated,
// dropped or moved, invalid UTF-8, NUL bytes, a 1 MB attribute, nested and unclosed
// tags, words of the vocabulary inserted or repeated.
std::string Mutate(std::string_view input, Generator& random, const MutationVocabulary& vocabulary);

}  // namespace fuzz
