/*
 * Runs per-target callbacks once a frame, update functions first and then timers. A map keyed by
 * target finds the live entry, while two order vectors share ownership of the same entries and set
 * the order of calls. Removal only marks a timer, clears an update function or takes an entry out
 * of the map, and sets flags that tell compact() what to clean up. compact() does nothing while a
 * pass runs, so the entries, timers and indexes that update() is using stay valid whatever a
 * callback schedules or removes.
 */
#include "engine/platform/scheduler.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {

namespace {
// Frame times are sums of float steps: a timer due at 0.3 s must fire on the 18th 1/60 s frame
// even if the sum reads 0.29999998.
constexpr double kTimeEpsilon = 1e-6;

// Holds a reference for the length of a callback.
class KeepAlive {
 public:
  explicit KeepAlive(Ref* r) : r_(r) {
    if (r_) r_->retain();
  }
  ~KeepAlive() {
    if (r_) r_->release();
  }
  // A copy would release a reference that it never retained.
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

 private:
  Ref* r_;
};
}  // namespace

// One keyed timer. `elapsed` is the time since the last due moment, not since scheduling, and
// `executed` counts the calls made so far.
struct Scheduler::Timer {
  std::string key;
  std::function<void(float)> fn;
  double interval = 0.0;
  unsigned repeat = 0;
  double delay = 0.0;
  double elapsed = 0.0;
  unsigned executed = 0;
  bool useDelay = false;
  bool removed = false;
  uint64_t pass = 0;  // the pass that created it, when created during one
};

struct Scheduler::Entry {
  void* target = nullptr;
  Ref* keepAlive = nullptr;
  bool paused = false;
  bool dead = false;
  std::vector<std::unique_ptr<Timer>> timers;
  // Counts the timers not marked removed, so it can be lower than timers.size() until compaction.
  std::size_t liveTimers = 0;
  bool inTimerOrder = false;
  bool timersHoled = false;                              // listed in timersHoled_
  std::shared_ptr<std::function<void(float)>> updateFn;  // null when no update is scheduled
  int priority = 0;
  uint64_t updateSequence = 0;
  bool inUpdateOrder = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::findEntry(void* target) const {
  auto it = entries_.find(target);
  return it == entries_.end() ? nullptr : it->second.get();
}

// `paused` matters only when the entry is created: a target that already has one keeps its pause
// state. A null `keepAlive` likewise leaves an earlier one in place.
Scheduler::Entry& Scheduler::entryFor(void* target, bool paused, Ref* keepAlive) {
  auto& slot = entries_[target];
  if (!slot) {
    slot = std::make_shared<Entry>();
    slot->target = target;
    slot->paused = paused;
  }
  if (keepAlive) slot->keepAlive = keepAlive;
  return *slot;
}

// Callers may still use `e` afterwards. Scheduling the same target again before compaction makes a
// fresh entry beside the dead one.
void Scheduler::dropEntryIfEmpty(Entry& e) {
  if (e.dead || e.liveTimers > 0 || e.updateFn) return;
  e.dead = true;
  needsCompact_ = true;
  ordersHoldDead_ = true;
  entries_.erase(e.target);  // the order vectors still hold it until compaction
}

void Scheduler::noteRemovedTimer(Entry& e) {
  needsCompact_ = true;
  if (e.timersHoled) return;
  e.timersHoled = true;
  timersHoled_.push_back(&e);
}

void Scheduler::schedule(std::function<void(float)> fn, void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused,
                         Ref* keepAlive) {
  // An empty function is ignored, and a timer already under this key stays.
  if (!fn) return;
  Entry& e = entryFor(target, paused, keepAlive);
  for (auto& t : e.timers) {
    if (!t->removed && t->key == key) {
      t->removed = true;  // replaced; freed after the pass
      // The count may reach zero here without dropping the entry, since the new timer below raises
      // it again.
      --e.liveTimers;
      noteRemovedTimer(e);
      break;
    }
  }
  auto t = std::make_unique<Timer>();
  t->key = key;
  t->fn = std::move(fn);
  // A negative interval becomes 0, which runTimer() treats as once a frame.
  t->interval = std::max(0.0f, interval);
  t->repeat = repeat;
  t->delay = std::max(0.0f, delay);
  t->useDelay = t->delay > 0.0;
  // Outside a pass the mark stays 0, which matches no pass because update() raises pass_ before it
  // runs any timer.
  if (updating_ > 0) t->pass = pass_;
  e.timers.push_back(std::move(t));
  ++e.liveTimers;
  if (!e.inTimerOrder) {
    e.inTimerOrder = true;
    timerOrder_.push_back(entries_[target]);
  }
}

void Scheduler::scheduleOnce(std::function<void(float)> fn, void* target, const std::string& key,
                             float delay, bool paused, Ref* keepAlive) {
  // With repeat 0 the first call already makes `executed` 1 > 0, so runTimer() removes the timer
  // right after it.
  schedule(std::move(fn), target, key, 0.0f, 0, delay, paused, keepAlive);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  Entry* e = findEntry(target);
  if (!e) return;
  for (auto& t : e->timers) {
    if (!t->removed && t->key == key) {
      t->removed = true;
      --e->liveTimers;
      noteRemovedTimer(*e);
      dropEntryIfEmpty(*e);
      return;
    }
  }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  Entry* e = findEntry(target);
  if (!e) return false;
  for (const auto& t : e->timers)
    if (!t->removed && t->key == key) return true;
  return false;
}

void Scheduler::scheduleUpdate(std::function<void(float)> fn, void* target, int priority,
                               bool paused, Ref* keepAlive) {
  if (!fn) return;
  Entry& e = entryFor(target, paused, keepAlive);
  bool reorder = !e.updateFn || e.priority != priority;
  // A new function object is made instead of assigning to the old one, which may be the very
  // function now running; update() holds its own share of that.
  e.updateFn = std::make_shared<std::function<void(float)>>(std::move(fn));
  if (!reorder) return;
  e.priority = priority;
  e.updateSequence = nextSequence_++;
  // Re-sorting happens at compaction so a running pass never sees the vector shift.
  needsCompact_ = true;
  if (!e.inUpdateOrder) {
    // The newest entry goes last among its equals: appended behind no higher priority, a sorted
    // order stays sorted.
    if (!updateOrder_.empty() && updateOrder_.back()->priority > priority) needsSort_ = true;
    e.inUpdateOrder = true;
    updateOrder_.push_back(entries_[target]);
  } else {
    // The entry keeps its old slot, which no longer fits its new priority or sequence number.
    needsSort_ = true;
  }
  if (updating_ == 0) compact();
}

void Scheduler::unscheduleUpdate(void* target) {
  Entry* e = findEntry(target);
  if (!e || !e->updateFn) return;
  e->updateFn.reset();
  needsCompact_ = true;
  ordersHoldDead_ = true;
  dropEntryIfEmpty(*e);
}

bool Scheduler::isUpdateScheduled(void* target) const {
  Entry* e = findEntry(target);
  return e && e->updateFn;
}

void Scheduler::unscheduleAllForTarget(void* target) {
  Entry* e = findEntry(target);
  if (!e) return;
  for (auto& t : e->timers) t->removed = true;
  if (!e->timers.empty()) noteRemovedTimer(*e);
  e->liveTimers = 0;
  if (e->updateFn) ordersHoldDead_ = true;
  e->updateFn.reset();
  needsCompact_ = true;
  dropEntryIfEmpty(*e);
}

void Scheduler::unscheduleAll() {
  std::vector<void*> targets;
  targets.reserve(entries_.size());
  // The keys are copied first because each call below erases an entry from entries_, which would
  // invalidate the iterator.
  for (auto& [target, e] : entries_) targets.push_back(target);
  for (void* t : targets) unscheduleAllForTarget(t);
}

// The pause lives in the entry: a target with nothing scheduled is not remembered as paused, and
// dropping the entry forgets it.
void Scheduler::pauseTarget(void* target) {
  if (Entry* e = findEntry(target)) e->paused = true;
}

void Scheduler::resumeTarget(void* target) {
  if (Entry* e = findEntry(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
  Entry* e = findEntry(target);
  return e && e->paused;
}

// Fires the timer as often as the elapsed time allows. With interval 0.01 and dt 0.025 it calls
// twice, passing 0.01 each time, and keeps 0.005 for the next frame. A delay replaces the first
// interval instead of adding to it.
void Scheduler::runTimer(Entry& e, Timer& t, double dt) {
  t.elapsed += dt;
  const bool forever = t.repeat >= kRepeatForever;
  for (;;) {
    double due;
    bool wasDelay = t.useDelay;
    if (t.useDelay) {
      due = t.delay;
    } else if (t.interval > 0.0) {
      due = t.interval;
    } else {
      due = std::max(0.0, t.elapsed);  // every frame
    }
    if (t.elapsed + kTimeEpsilon < due) return;
    // May go slightly below zero when the epsilon let the call through early; keeping that
    // remainder stops the error from building up over later intervals.
    t.elapsed -= due;
    t.useDelay = false;
    ++t.executed;
    {
      // The hold ends before `removed` is checked, so a removal caused by the final release is
      // seen too.
      KeepAlive hold(e.keepAlive);
      t.fn(static_cast<float>(due));
    }
    if (t.removed) return;  // unscheduled or replaced by its own callback
    if (!forever && t.executed > t.repeat) {
      t.removed = true;
      --e.liveTimers;
      noteRemovedTimer(e);
      dropEntryIfEmpty(e);
      return;
    }
    // A callback that pauses its target also ends the catch-up calls; the time left in `elapsed`
    // waits for the resume.
    if (e.paused || e.dead) return;
    // A per-frame timer fires once a frame; a delayed one starts its intervals next.
    if (t.interval <= 0.0 && !wasDelay) return;
    if (t.interval <= 0.0 && wasDelay) {
      // Drops the overshoot of the delay, so the next call gets only its own frame's time.
      t.elapsed = 0.0;
      return;
    }
  }
}

void Scheduler::update(float frameDt) {
  const double dt = static_cast<double>(frameDt) * timeScale_;
  // Must come before updating_ is raised, or compact() would return without doing anything.
  if (needsCompact_) compact();
  ++updating_;
  ++pass_;

  // Entries leave the order vectors only at compaction, which waits for the pass, so plain
  // pointers hold; the update function is held since its own call may unschedule it.
  const std::size_t updates = updateOrder_.size();
  for (std::size_t i = 0; i < updates; ++i) {
    Entry* e = updateOrder_[i].get();
    if (e->dead || e->paused || !e->updateFn) continue;
    std::shared_ptr<std::function<void(float)>> fn = e->updateFn;
    KeepAlive hold(e->keepAlive);
    (*fn)(static_cast<float>(dt));
  }

  const std::size_t targets = timerOrder_.size();
  for (std::size_t i = 0; i < targets; ++i) {
    Entry* e = timerOrder_[i].get();
    // The size is read again on each turn because a callback may add timers to this entry; the
    // Timer objects themselves do not move when the vector grows.
    for (std::size_t j = 0; j < e->timers.size(); ++j) {
      if (e->dead || e->paused) break;
      Timer* t = e->timers[j].get();
      // Timers added during the pass wait for the next frame.
      if (t->removed || t->pass == pass_) continue;
      runTimer(*e, *t, dt);
    }
  }

  --updating_;
  if (needsCompact_) compact();
}

void Scheduler::compact() {
  if (updating_ > 0) return;
  needsCompact_ = false;
  bool timerOrderChanged = ordersHoldDead_;
  // This must precede the erase from timerOrder_, which owns the entries behind these plain
  // pointers.
  for (Entry* e : timersHoled_) {
    auto& ts = e->timers;
    ts.erase(std::remove_if(ts.begin(), ts.end(), [](const auto& t) { return t->removed; }),
             ts.end());
    e->timersHoled = false;
    if (ts.empty() && e->inTimerOrder) {
      // A target that loses its last timer gives up its place and joins at the end when it is
      // scheduled again.
      e->inTimerOrder = false;
      timerOrderChanged = true;
    }
  }
  timersHoled_.clear();
  if (timerOrderChanged)
    timerOrder_.erase(std::remove_if(timerOrder_.begin(), timerOrder_.end(),
                                     [](const auto& e) { return !e->inTimerOrder || e->dead; }),
                      timerOrder_.end());
  if (ordersHoldDead_) {
    ordersHoldDead_ = false;
    for (auto& e : updateOrder_)
      if (e->dead || !e->updateFn) e->inUpdateOrder = false;
    updateOrder_.erase(std::remove_if(updateOrder_.begin(), updateOrder_.end(),
                                      [](const auto& e) { return !e->inUpdateOrder; }),
                       updateOrder_.end());
  }
  // Removal keeps the order; only new or re-prioritised entries need a sort.
  if (!needsSort_) return;
  needsSort_ = false;
  std::stable_sort(updateOrder_.begin(), updateOrder_.end(), [](const auto& a, const auto& b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->updateSequence < b->updateSequence;
  });
}

}  // namespace engine
