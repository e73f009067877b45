#pragma once
// Per-target keyed timers and per-frame updates.
//
// Targets are opaque pointers (usually nodes). Each target has at most one timer per key:
// scheduling a key again replaces its timer. `repeat` counts the calls after the first, so
// (interval 1/140, repeat 50) makes 51 calls. Time that overshoots an interval carries over, and a
// timer whose interval is shorter than the frame fires several times in that frame, so timings are
// exact under a fixed dt. Callbacks may schedule, unschedule (themselves included) or remove their
// node: nothing is freed until the pass is over.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // `keepAlive` (optional) is retained while a callback of the target runs.
  void schedule(std::function<void(float)> fn, void* target, const std::string& key, float interval,
                unsigned repeat, float delay, bool paused, Ref* keepAlive = nullptr);
  // Runs once, `delay` seconds from now (next frame for 0).
  void scheduleOnce(std::function<void(float)> fn, void* target, const std::string& key,
                    float delay, bool paused, Ref* keepAlive = nullptr);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;

  // Every frame, before any timer; lower priority first, then in order of scheduling.
  void scheduleUpdate(std::function<void(float)> fn, void* target, int priority, bool paused,
                      Ref* keepAlive = nullptr);
  void unscheduleUpdate(void* target);
  bool isUpdateScheduled(void* target) const;

  // Timers and update of one target.
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // One frame: updates, then timers.
  void update(float dt);

  // Scales the dt given to every callback (1 = real speed).
  void setTimeScale(float s) { timeScale_ = s; }
  float getTimeScale() const { return timeScale_; }

 private:
  struct Timer;
  struct Entry;

  Entry* findEntry(void* target) const;
  Entry& entryFor(void* target, bool paused, Ref* keepAlive);
  void dropEntryIfEmpty(Entry& e);
  void runTimer(Entry& e, Timer& t, double dt);
  // Notes that one of `e`'s timers is marked removed.
  void noteRemovedTimer(Entry& e);
  void compact();

  std::unordered_map<void*, std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> timerOrder_;   // targets in order of their first timer
  std::vector<std::shared_ptr<Entry>> updateOrder_;  // sorted by (priority, sequence)
  uint64_t nextSequence_ = 0;
  uint64_t pass_ = 0;
  int updating_ = 0;
  bool needsCompact_ = false;
  // What compaction has to do; walking every target each frame cost more than the timers.
  std::vector<Entry*> timersHoled_;  // entries with removed timers, held by timerOrder_
  bool ordersHoldDead_ = false;      // an entry died or lost its update function
  bool needsSort_ = false;           // updateOrder_ gained an entry or a priority changed
  float timeScale_ = 1.0f;
};

}  // namespace engine
