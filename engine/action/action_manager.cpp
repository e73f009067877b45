/*
 * Keeps a list of running actions for each target node and advances them in update(). The map
 * finds a node's entry, while order_ fixes the stepping order and keeps a dropped entry alive
 * until compact() erases it. Stopping an action only empties its slot, so the indexes update() is
 * using stay valid. compact() closes the gaps once updating_ is back to zero.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
  auto it = entries_.find(target);
  return it == entries_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (action->getTarget()) {
    logWarning("runAction: the action is already running on a node; run a clone() instead");
    return;
  }
  auto& slot = entries_[target];
  if (!slot) {
    slot = std::make_shared<Entry>();
    slot->target = target;
    // The paused argument counts only when the entry is created; a node that already has actions
    // keeps its current state.
    slot->paused = paused;
    order_.push_back(slot);
  }
  // An action added during a pass carries that pass number, and update() skips it until the next
  // pass. Zero stands for one added between passes; it matches no pass because update() raises
  // pass_ before comparing.
  slot->actions.push_back(Slot{RefPtr<Action>(action), updating_ > 0 ? pass_ : 0});
  ++slot->live;
  action->startWithTarget(target);
}

// Empties the slot before calling stop(), so code run by stop() finds the action already gone,
// while the local reference keeps it alive through the call. An empty slot is left alone, so live
// drops once per action.
void ActionManager::stopSlot(Entry& e, std::size_t index) {
  RefPtr<Action> action = std::move(e.actions[index].action);
  e.actions[index].action.reset();
  if (!action) return;
  --e.live;
  needsCompact_ = true;
  if (!e.holed) {
    e.holed = true;
    holed_.push_back(&e);
  }
  action->stop();
  dropIfEmpty(e);
}

// Leaves the map at once, so a later addAction() for the node builds a new entry at the end of
// order_. The old entry stays in order_, marked dead, until compact().
void ActionManager::dropIfEmpty(Entry& e) {
  if (e.dead || e.live > 0) return;
  e.dead = true;
  anyDead_ = true;
  needsCompact_ = true;
  entries_.erase(e.target);
}

void ActionManager::removeAction(Action* action, Node* target) {
  Entry* e = findEntry(target);
  if (!e || !action) return;
  for (std::size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i].action.get() == action) {
      stopSlot(*e, i);
      break;
    }
  }
  if (updating_ == 0 && needsCompact_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* e = findEntry(target);
  if (!e) return;
  for (std::size_t i = 0; i < e->actions.size(); ++i) {
    Action* a = e->actions[i].action.get();
    if (a && a->getTag() == tag) {
      stopSlot(*e, i);
      break;
    }
  }
  if (updating_ == 0 && needsCompact_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Entry* e = findEntry(target);
  if (!e) return;
  // Stopping the last action erases the map's reference; this copy keeps the entry valid for the
  // rest of the loop.
  std::shared_ptr<Entry> hold = entries_[target];
  for (std::size_t i = 0; i < hold->actions.size(); ++i) {
    Action* a = hold->actions[i].action.get();
    if (a && a->getTag() == tag) stopSlot(*hold, i);
  }
  if (updating_ == 0 && needsCompact_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = entries_.find(target);
  if (it == entries_.end()) return;
  std::shared_ptr<Entry> hold = it->second;
  for (std::size_t i = 0; i < hold->actions.size(); ++i) stopSlot(*hold, i);
  if (updating_ == 0 && needsCompact_) compact();
}

void ActionManager::removeAllActions() {
  // Collected first because removing a target's actions erases from entries_, which would break a
  // loop over the map.
  std::vector<Node*> targets;
  for (auto& [t, e] : entries_) targets.push_back(e->target);
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Entry* e = findEntry(target);
  if (!e) return nullptr;
  for (const auto& s : e->actions)
    if (s.action && s.action->getTag() == tag) return s.action.get();
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Entry* e = findEntry(target);
  // live leaves out emptied slots, which actions.size() still counts until compaction.
  return e ? e->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* e = findEntry(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = findEntry(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  if (needsCompact_) compact();
  ++updating_;
  ++pass_;
  // The size is read again each round because a step may start actions on new nodes and append
  // entries.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    // No entry leaves order_ while it is being stepped (compact waits), so a plain pointer holds.
    Entry* e = order_[i].get();
    if (e->dead || e->paused) continue;
    // The node may remove itself from one of its actions; keep it until its actions are stepped.
    RefPtr<Node> holdTarget(e->target);
    for (std::size_t j = 0; j < e->actions.size(); ++j) {
      // A step may pause the node or drop its last action, so the entry is checked again before
      // each slot.
      if (e->dead || e->paused) break;
      if (!e->actions[j].action || e->actions[j].pass == pass_) continue;
      // Held through the step because the action may remove itself, or add others and so move the
      // slots in memory.
      RefPtr<Action> action = e->actions[j].action;
      action->step(dt);
      // Still ours and finished: stop it now so it never runs again.
      if (j < e->actions.size() && e->actions[j].action == action && action->isDone())
        stopSlot(*e, j);
    }
  }
  --updating_;
  if (needsCompact_) compact();
}

void ActionManager::compact() {
  if (updating_ > 0) return;
  needsCompact_ = false;
  // order_ still holds every listed entry, dead ones included, until the erase below.
  for (Entry* e : holed_) {
    auto& as = e->actions;
    as.erase(std::remove_if(as.begin(), as.end(), [](const Slot& s) { return !s.action; }),
             as.end());
    e->holed = false;
  }
  holed_.clear();
  if (!anyDead_) return;
  anyDead_ = false;
  order_.erase(std::remove_if(order_.begin(), order_.end(),
                              [](const std::shared_ptr<Entry>& e) { return e->dead; }),
               order_.end());
}

}  // namespace engine
