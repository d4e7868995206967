// A paced search in the real main window: a profile of parallel 2 and delay_ms 200
// against an engine on 127.0.0.1, 10 services of 3 result pages each (30 requests).
//
// 1. Wall time from StartSearch to the last job's end, against the pauses the pacer
//    chose between the request starts (the delays and their random parts added up),
//    measured in the same run. Target: at most 1.2 (the search costs little beyond
//    the pace it keeps).
// 2. The closest spacing of two requests as the engine saw them (their arrival
//    times at the server). Target: at least the delay, 200 ms (the pace is kept, not
//    exceeded).
// Beside them the most requests the engine answered at once (at most 2).
//
// Run it through tools/wine-run.sh. "bench_engine_pacing_bench ROUNDS" sets the rounds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_clock.h"
#include "search/site_catalogue.h"
#include "tests/app/engine_search_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_pump.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kParallel = 2;
constexpr int kDelayMs = 200;
constexpr int kServices = 10;
constexpr int kPages = 3;
constexpr DWORD kSearchTimeoutMs = 120000;

struct Round {
  double wallMs = 0;
  double chosenPausesMs = 0;
  double closestSpacingMs = 0;
  int mostAtOnce = 0;
  size_t requests = 0;
  bool finished = false;
};

Round RunRound() {
  apptest::MainWindowFixture fixture;
  apptest::NotingEngine engine(kPages);
  fixture.state.engineHost = engine.Host();
  fixture.state.engine = apptest::PacedProfile(kParallel, kDelayMs);
  fixture.SetText("编辑框1", "电影");
  for (int index = 1; index <= kServices; ++index)
    fixture.Tick(search::SiteCatalogue()[index - 1].checkBoxName);
  testsupport::PumpPendingMessages();

  Round round;
  const double start = NowMs();
  fixture.window->StartSearch();
  round.finished = fixture.FinishJobs(kSearchTimeoutMs);
  round.wallMs = NowMs() - start;
  round.chosenPausesMs = static_cast<double>(fixture.state.enginePacers.Find(fixture.state.engine->name)->ChosenPausesMs());
  round.closestSpacingMs = engine.ClosestSpacingMs();
  round.mostAtOnce = engine.MostAtOnce();
  round.requests = engine.Arrivals().size();
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::printf("engine pacing bench: %d services x %d pages, parallel %d, delay %d ms, %d rounds\n",
              kServices, kPages, kParallel, kDelayMs, rounds);
  // Warm-up: the first requests start WinINet and the first match loads the regex engine.
  RunRound();

  std::vector<double> ratios;
  std::vector<double> spacings;
  int mostAtOnce = 0;
  bool allFinished = true;
  for (int r = 1; r <= rounds; ++r) {
    const Round round = RunRound();
    const double ratio = round.wallMs / round.chosenPausesMs;
    std::printf("round %d: search %.1f ms, pauses chosen %.1f ms, ratio %.3f; %zu requests, closest "
                "spacing %.1f ms, at most %d at once%s\n",
                r, round.wallMs, round.chosenPausesMs, ratio, round.requests, round.closestSpacingMs,
                round.mostAtOnce, round.finished ? "" : " (TIMED OUT)");
    ratios.push_back(ratio);
    spacings.push_back(round.closestSpacingMs);
    mostAtOnce = std::max(mostAtOnce, round.mostAtOnce);
    allFinished = allFinished && round.finished && round.requests == kServices * kPages;
  }
  const double worstRatio = *std::max_element(ratios.begin(), ratios.end());
  const double closest = *std::min_element(spacings.begin(), spacings.end());
  std::printf("\n                                            best   median    worst   target\n");
  std::printf("  search / pauses chosen                  %7.3f  %7.3f  %7.3f   <= 1.2 %s\n",
              *std::min_element(ratios.begin(), ratios.end()), Median(ratios), worstRatio,
              worstRatio <= 1.2 ? "met" : "NOT MET");
  std::printf("  closest spacing at the engine (ms)      %7.1f  %7.1f  %7.1f   >= %d %s\n", closest,
              Median(spacings), *std::max_element(spacings.begin(), spacings.end()), kDelayMs,
              closest >= kDelayMs ? "met" : "NOT MET");
  std::printf("  most requests at once                   %7d                     <= %d %s\n", mostAtOnce,
              kParallel, mostAtOnce <= kParallel ? "met" : "NOT MET");
  if (!allFinished) std::printf("  some round did not finish all %d requests\n", kServices * kPages);
  return 0;
}
