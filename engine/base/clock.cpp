/*
 * Builds the device time from a base reading, real or virtual, plus offset_, and tracks how far
 * advance() has run ahead of real time.
 */
#include "engine/base/clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock::Clock() = default;

double Clock::realNow() const {
  if (realTimeSource_) return realTimeSource_();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::nowPrecise() const {
  return (virtual_ ? virtualNow_ : realNow()) + offset_;
}

int64_t Clock::now() const {
  return static_cast<int64_t>(std::floor(nowPrecise()));
}

double Clock::checkableNowPrecise() const {
  return nowPrecise() - getVirtualLead();
}

int64_t Clock::checkableNow() const {
  return static_cast<int64_t>(std::floor(checkableNowPrecise()));
}

void Clock::restartLead() {
  lead_ = 0.0;
  leadRealMark_ = realNow();
}

void Clock::setVirtual(bool on) {
  if (on == virtual_) return;
  if (on) {
    // Stored without offset_, which nowPrecise() adds on each reading.
    virtualNow_ = realNow();
    restartLead();
  }
  virtual_ = on;
}

void Clock::advance(double seconds) {
  if (!virtual_) return;
  virtualNow_ += seconds;
  // Brought up to date only here, so between steps the checkable reading stands with now().
  double real = realNow();
  // Advancing 10 s after 2 real seconds adds 8 to the lead; advancing less than the real time
  // passed lowers it.
  lead_ += seconds - (real - leadRealMark_);
  leadRealMark_ = real;
}

void Clock::set(double unixSeconds) {
  virtual_ = true;
  // Takes the offset out so that nowPrecise(), adding it back, returns unixSeconds.
  virtualNow_ = unixSeconds - offset_;
  restartLead();
}

}  // namespace engine
