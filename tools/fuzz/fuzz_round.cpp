/*
 * Times the inputs of a round, counts its failures and writes the bytes at fault to disk. Begin
 * copies the input and points to the round's name in one process-wide record, which Fail and the
 * crash filter both read, so it has to run before the code under test gets the input, with End
 * straight after. One input at a time can be under way, whatever the number of rounds.
 */
#include "tools/fuzz/fuzz_round.h"

#include <cstdio>

namespace fuzz {
namespace {

// The crash filter has no argument to carry it: the round and input under way are
// kept here, for the filter only.
struct InputUnderWay {
  // Null until the first Begin, for which the filter prints "?".
  const std::string* round = nullptr;
  size_t number = 0;
  std::string input;
};
InputUnderWay underWay;

// Writes the input under way to `path`, to be read again by hand.
void SaveInputUnderWay(const char* path) {
  if (FILE* file = std::fopen(path, "wb")) {
    std::fwrite(underWay.input.data(), 1, underWay.input.size(), file);
    std::fclose(file);
  }
}

LONG WINAPI WriteCrashedInput(EXCEPTION_POINTERS* exception) {
  SaveInputUnderWay("fuzz-crash.bin");
  std::printf("CRASH (exception %08lX) in round %s, input %zu: saved to fuzz-crash.bin\n",
              exception->ExceptionRecord->ExceptionCode, underWay.round ? underWay.round->c_str() : "?",
              underWay.number);
  // The process is about to end, and a line still in the buffer could be lost with it.
  std::fflush(stdout);
  // Lets the system go on with its usual handling, so the process still ends as a crash.
  return EXCEPTION_CONTINUE_SEARCH;
}

double MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  // At 10,000,000 ticks a second, 25,000 ticks give 2.5 ms; working in double keeps the fraction.
  return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

constexpr size_t kFailuresPrinted = 10;

}  // namespace

Round::Round(std::string name) : name_(std::move(name)) {}

void Round::Begin(size_t number, std::string_view input) {
  current_ = number;
  currentBytes_ = input.size();
  underWay.round = &name_;
  underWay.number = number;
  underWay.input.assign(input);
  // Read last, so that copying the input is not counted in its time.
  QueryPerformanceCounter(&started_);
}

double Round::End() {
  ++inputs_;
  const double ms = MillisecondsSince(started_);
  if (ms > slowestMs_) {
    slowestMs_ = ms;
    slowestInput_ = current_;
    slowestBytes_ = currentBytes_;
  }
  return ms;
}

void Round::Fail(std::string_view what) {
  // Failures past the tenth are still counted, but neither printed nor saved.
  if (++failures_ > kFailuresPrinted) return;
  std::printf("FAIL %s input %zu: %.*s\n", name_.c_str(), current_, static_cast<int>(what.size()), what.data());
  SaveInputUnderWay(("fuzz-fail-" + name_ + "-" + std::to_string(current_) + ".bin").c_str());
}

void Round::Print() const {
  std::printf("%-14s inputs %7zu  failures %zu  slowest %.1f ms (input %zu, %zu bytes)\n", name_.c_str(), inputs_,
              failures_, slowestMs_, slowestInput_, slowestBytes_);
}

void InstallCrashReport() { SetUnhandledExceptionFilter(WriteCrashedInput); }

}  // namespace fuzz
