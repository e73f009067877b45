#pragma once
// Runs the actions of every node, once per frame after the timers.
//
// Targets are stepped in the order they first got an action, and each target's actions in the order
// they were run. An action that finishes is stopped and dropped in the same step, so it never runs
// again. Actions run during the pass start stepping on the next frame. Stopping or removing
// anything (the node itself included) from inside an action is safe.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/base/ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target`. An action already running somewhere is refused (logged).
  void addAction(Action* action, Node* target, bool paused);
  // Stop and drop; harmless for actions that already finished or were never run.
  void removeAction(Action* action, Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();

  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Slot {
    RefPtr<Action> action;  // null: stopped, awaiting compaction
    uint64_t pass = 0;      // the pass that added it, when added during one
  };
  struct Entry {
    Node* target = nullptr;
    // Most targets run one or two actions at a time: those live in the entry itself.
    boost::container::small_vector<Slot, 2> actions;
    std::size_t live = 0;
    bool paused = false;
    bool dead = false;
    bool holed = false;  // has stopped slots; listed in holed_
  };

  Entry* findEntry(const Node* target) const;
  void stopSlot(Entry& e, std::size_t index);
  void dropIfEmpty(Entry& e);
  void compact();

  std::unordered_map<const Node*, std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> order_;
  // Compaction visits only these: walking every target each frame cost more than stepping.
  std::vector<Entry*> holed_;
  bool anyDead_ = false;
  int updating_ = 0;
  uint64_t pass_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
