#pragma once
// How fast one engine is asked: at most `parallel` requests at once, and between two
// request starts at least `delayMs` plus a random part of up to half of it (engines
// lock out a client that asks at a steady fast beat). One pacer serves every search
// of the engine for the whole program, so the requests of all of them keep the pace
// together, whatever other engines were searched in between. A waiter whose search
// is stopped is woken at once and gets no turn.
#include <condition_variable>  // also std::chrono: <chrono> itself does not build with the GBK execution charset
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>

namespace search {

struct EnginePace {
  int parallel = 0;  // most requests at once; 0: no limit
  int delayMs = 0;   // least time between two request starts
  bool operator==(const EnginePace&) const = default;
};

class EnginePacer {
 public:
  // The random part of one pause: a number of milliseconds from 0 to `maxMs`.
  using RandomMs = std::function<int(int maxMs)>;

  // One request's right to go: held while the request runs, given back when it is
  // destroyed. Empty when the wait was stopped.
  class Turn {
   public:
    Turn() = default;
    ~Turn() { End(); }
    Turn(Turn&& other) noexcept : pacer_(std::exchange(other.pacer_, nullptr)) {}
    Turn& operator=(Turn&& other) noexcept {
      if (this != &other) {
        End();
        pacer_ = std::exchange(other.pacer_, nullptr);
      }
      return *this;
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    explicit operator bool() const { return pacer_ != nullptr; }
    void End();

   private:
    friend class EnginePacer;
    explicit Turn(EnginePacer* pacer) : pacer_(pacer) {}
    EnginePacer* pacer_ = nullptr;
  };

  // `engineName` names the engine whose pace this is; `random` draws the random
  // parts (by default uniformly).
  EnginePacer(std::string engineName, EnginePace pace, RandomMs random = {});
  EnginePacer(const EnginePacer&) = delete;
  EnginePacer& operator=(const EnginePacer&) = delete;

  // Waits until a request may start. Returns an empty turn, without waiting further,
  // once `stopRequested` is true when the pacer looks (at the start, and whenever
  // WakeWaiters or the end of a turn wakes it).
  Turn WaitForTurn(const std::function<bool()>& stopRequested);
  // Makes every waiter look at its stop condition again.
  void WakeWaiters();

  const std::string& EngineName() const { return engineName_; }
  EnginePace Pace() const { return pace_; }
  // The pauses that separated the request starts so far, added up (delay and random
  // parts), in milliseconds.
  long long ChosenPausesMs();

 private:
  using Clock = std::chrono::steady_clock;
  void EndTurn();
  int DrawRandomPartMs();

  const std::string engineName_;
  const EnginePace pace_;
  RandomMs random_;
  std::mutex mutex_;  // guards the members below
  std::condition_variable changed_;
  std::mt19937 generator_;
  int running_ = 0;
  Clock::time_point nextStart_{};  // the earliest start of the next request; the first may go at once
  int pauseAfterLastMs_ = 0;       // the pause chosen at the last start; none before the first
  long long chosenPausesMs_ = 0;
};

// The pacers of every engine the program has asked, one per engine name (GUI thread
// only). An engine whose pace changed (its profile was edited) gets a new one.
class EnginePacers {
 public:
  std::shared_ptr<EnginePacer> For(const std::string& engineName, EnginePace pace);
  // The engine's pacer; null when it was never asked.
  std::shared_ptr<EnginePacer> Find(const std::string& engineName) const;

 private:
  std::map<std::string, std::shared_ptr<EnginePacer>> pacers_;
};

}  // namespace search
