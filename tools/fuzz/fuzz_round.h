#pragma once
// What every round of the fuzz run shares: its figures, the failures it found, and
// the input under way (written out if the process crashes on it).
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/fuzz/mutator.h"

namespace fuzz {

struct RoundSettings {
  uint64_t seed = 1;
  size_t inputs = 1000;
};

class Round {
 public:
  explicit Round(std::string name);
  const std::string& Name() const { return name_; }

  // Marks `input` as the one under way and starts its clock.
  void Begin(size_t number, std::string_view input);
  // Stops the clock of the input under way; returns the milliseconds it took.
  double End();
  // An invariant that did not hold for the input under way.
  void Fail(std::string_view what);

  size_t Inputs() const { return inputs_; }
  size_t Failures() const { return failures_; }
  double SlowestMs() const { return slowestMs_; }
  size_t SlowestInput() const { return slowestInput_; }
  void Print() const;

 private:
  std::string name_;
  size_t inputs_ = 0;
  size_t failures_ = 0;
  size_t current_ = 0;
  double slowestMs_ = 0;
  size_t slowestInput_ = 0;
  size_t slowestBytes_ = 0;
  size_t currentBytes_ = 0;
  LARGE_INTEGER started_{};
};

// The longest an input may take in a round whose inputs are read in memory.
inline constexpr double kSlowInputMs = 1000;

// Saves the input under way to fuzz-crash.bin and names it when the process
// crashes; installed once by the run.
void InstallCrashReport();

Round RunPageRound(const RoundSettings& settings);
// Reads the page in `file` with every built-in profile and prints how long each took.
void ReplayPage(const char* file);
Round RunAddressRound(const RoundSettings& settings);
Round RunProfileFileRound(const RoundSettings& settings);
Round RunHttpAnswerRound(const RoundSettings& settings);
Round RunVerdictFileRound(const RoundSettings& settings);
Round RunShareLinkRound(const RoundSettings& settings);
// The services' answers to the link checks, through each service's check.
Round RunCheckAnswerRound(const RoundSettings& settings);

}  // namespace fuzz
