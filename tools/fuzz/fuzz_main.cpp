// The fuzz run: mutated result pages, url.txt texts, engines.ini texts, HTTP
// answers, the services' answers to link checks, verdict files and result rows'
// share links through the program's own readers, with a fixed seed.
//
//   fuzz_readers [--seed N] [--inputs N] [--round pages|url.txt|engines.ini|http-answers|
//                check-answers|link_states.txt|share-links]
//   fuzz_readers --replay PAGE-FILE   (a saved page through every engine's reader)
//
// --inputs is shared out over the first four rounds; an HTTP answer costs a real
// request, so that round takes a tenth of them. The link rounds take their shares on
// top (read from memory, they are quick). Exit code 0 when every invariant held.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "regex/regex_object.h"
#include "tools/fuzz/fuzz_round.h"

namespace {

struct RoundKind {
  const char* name;
  double share;  // of --inputs
  std::function<fuzz::Round(const fuzz::RoundSettings&)> run;
};

double SecondsSince(ULONGLONG startMs) { return static_cast<double>(GetTickCount64() - startMs) / 1000.0; }

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  size_t inputs = 4000;
  const char* only = nullptr;
  const char* replay = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--inputs") == 0) inputs = std::strtoull(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--round") == 0) only = argv[i + 1];
    if (std::strcmp(argv[i], "--replay") == 0) replay = argv[i + 1];
  }
  fuzz::InstallCrashReport();
  // Keeps the platform's pattern engine loaded between the inputs, as the main
  // window does for the searches.
  regex::RegexObject keepLoaded;
  keepLoaded.Create("x", "");
  if (replay) {
    fuzz::ReplayPage(replay);
    return 0;
  }

  const std::vector<RoundKind> rounds = {
      {"pages", 0.4, fuzz::RunPageRound},
      {"url.txt", 0.25, fuzz::RunAddressRound},
      {"engines.ini", 0.25, fuzz::RunProfileFileRound},
      {"http-answers", 0.1, fuzz::RunHttpAnswerRound},
      {"check-answers", 0.25, fuzz::RunCheckAnswerRound},
      {"link_states.txt", 0.1, fuzz::RunVerdictFileRound},
      {"share-links", 0.25, fuzz::RunShareLinkRound},
  };
  std::printf("fuzz run: seed %llu, %zu inputs\n", static_cast<unsigned long long>(seed), inputs);
  size_t total = 0, failures = 0;
  double slowestMs = 0;
  const ULONGLONG started = GetTickCount64();
  for (const RoundKind& kind : rounds) {
    if (only && std::strcmp(only, kind.name) != 0) continue;
    const size_t share = only ? inputs : static_cast<size_t>(static_cast<double>(inputs) * kind.share);
    const ULONGLONG roundStarted = GetTickCount64();
    const fuzz::Round round = kind.run({seed, share});
    round.Print();
    std::printf("               %.1f s\n", SecondsSince(roundStarted));
    std::fflush(stdout);
    total += round.Inputs();
    failures += round.Failures();
    if (round.SlowestMs() > slowestMs) slowestMs = round.SlowestMs();
  }
  const double seconds = SecondsSince(started);
  std::printf("all rounds     inputs %7zu  failures %zu  crashes 0  slowest %.1f ms  %.0f inputs/s (%.1f s)\n",
              total, failures, slowestMs, seconds > 0 ? static_cast<double>(total) / seconds : 0.0, seconds);
  return failures == 0 ? 0 : 1;
}
