#pragma once
// The device clock in Unix seconds. Real time by default; shiftable (--clock-offset), and in a
// headless run it follows the virtual clock. Tests set it outright.
#include <cstdint>
#include <functional>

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

  // The reading had the virtual clock run at real speed: now() less the lead, the part advance()
  // added beyond the real time that passed meanwhile (0 outside virtual mode). The offset and a
  // set() reading stay in it. For checks against a server's clock; game rules use now().
  int64_t checkableNow() const;
  double checkableNowPrecise() const;
  double getVirtualLead() const { return virtual_ ? lead_ : 0.0; }

  // Replaces the real time source (Unix seconds); an empty function restores the system clock.
  void setRealTimeSource(std::function<double()> source) { realTimeSource_ = std::move(source); }

 private:
  double realNow() const;
  void restartLead();

  bool virtual_ = false;
  double virtualNow_ = 0.0;
  double offset_ = 0.0;
  double lead_ = 0.0;          // virtual seconds advanced beyond real seconds elapsed
  double leadRealMark_ = 0.0;  // real time when lead_ was last brought up to date
  std::function<double()> realTimeSource_;
};

}  // namespace engine
