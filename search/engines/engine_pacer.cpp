#include "search/engines/engine_pacer.h"

#include <algorithm>

namespace search {

void EnginePacer::Turn::End() {
  if (EnginePacer* pacer = std::exchange(pacer_, nullptr)) pacer->EndTurn();
}

EnginePacer::EnginePacer(std::string engineName, EnginePace pace, RandomMs random)
    : engineName_(std::move(engineName)),
      pace_(pace),
      random_(std::move(random)),
      generator_(std::random_device{}()) {}

int EnginePacer::DrawRandomPartMs() {
  const int maxMs = pace_.delayMs / 2;
  if (maxMs <= 0) return 0;
  if (random_) return std::clamp(random_(maxMs), 0, maxMs);
  return std::uniform_int_distribution<int>(0, maxMs)(generator_);
}

EnginePacer::Turn EnginePacer::WaitForTurn(const std::function<bool()>& stopRequested) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopRequested && stopRequested()) return {};
    if (pace_.parallel > 0 && running_ >= pace_.parallel) {
      changed_.wait(lock);
      continue;
    }
    if (Clock::now() < nextStart_) {
      changed_.wait_until(lock, nextStart_);
      continue;
    }
    break;
  }
  ++running_;
  chosenPausesMs_ += pauseAfterLastMs_;
  pauseAfterLastMs_ = pace_.delayMs > 0 ? pace_.delayMs + DrawRandomPartMs() : 0;
  nextStart_ = Clock::now() + std::chrono::milliseconds(pauseAfterLastMs_);
  return Turn(this);
}

void EnginePacer::WakeWaiters() {
  { std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

void EnginePacer::EndTurn() {
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  changed_.notify_all();
}

long long EnginePacer::ChosenPausesMs() {
  std::lock_guard lock(mutex_);
  return chosenPausesMs_;
}

std::shared_ptr<EnginePacer> EnginePacers::For(const std::string& engineName, EnginePace pace) {
  std::shared_ptr<EnginePacer>& pacer = pacers_[engineName];
  if (!pacer || pacer->Pace() != pace) pacer = std::make_shared<EnginePacer>(engineName, pace);
  return pacer;
}

std::shared_ptr<EnginePacer> EnginePacers::Find(const std::string& engineName) const {
  const auto found = pacers_.find(engineName);
  return found == pacers_.end() ? nullptr : found->second;
}

}  // namespace search
