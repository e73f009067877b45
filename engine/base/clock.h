#pragma once
// The device clock in Unix seconds. Real time by default; shiftable (--clock-offset), and in a
// headless run it follows the virtual clock. Tests set it outright.
#include <cstdint>

namespace engine {

class Clock {
 public:
  Clock();

  // Device Unix time, whole seconds and with fractions.
  int64_t now() const;
  double nowPrecise() const;

  // Shifts the device clock by `seconds` (positive = ahead).
  void setOffset(double seconds) { offset_ = seconds; }
  double getOffset() const { return offset_; }

  // Virtual mode: the clock stands still except for advance(); it starts at the current reading.
  void setVirtual(bool on);
  bool isVirtual() const { return virtual_; }
  void advance(double seconds);

  // Sets the current reading (switches to virtual mode).
  void set(double unixSeconds);

 private:
  double realNow() const;

  bool virtual_ = false;
  double virtualNow_ = 0.0;
  double offset_ = 0.0;
};

}  // namespace engine
