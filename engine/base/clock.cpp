#include "engine/base/clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock::Clock() = default;

double Clock::realNow() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::nowPrecise() const {
  return (virtual_ ? virtualNow_ : realNow()) + offset_;
}

int64_t Clock::now() const {
  return static_cast<int64_t>(std::floor(nowPrecise()));
}

void Clock::setVirtual(bool on) {
  if (on == virtual_) return;
  if (on) virtualNow_ = realNow();
  virtual_ = on;
}

void Clock::advance(double seconds) {
  if (virtual_) virtualNow_ += seconds;
}

void Clock::set(double unixSeconds) {
  virtual_ = true;
  virtualNow_ = unixSeconds - offset_;
}

}  // namespace engine
