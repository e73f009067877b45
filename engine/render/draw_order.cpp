#include "engine/render/draw_order.h"

#include <algorithm>

namespace engine {

namespace {
// How far back a draw looks for a run to join: bounds the cost of a frame of many small runs.
constexpr size_t kRunsLookedAt = 48;
// Rasterisers round edges differently; a draw within a pixel of another counts as overlapping.
constexpr float kMargin = 1.0f;

DrawOrder::Box normalised(const DrawOrder::Box& b) {
  return {std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::max(b.x0, b.x1), std::max(b.y0, b.y1)};
}
}  // namespace

bool DrawOrder::overlap(const Box& a, const Box& b) {
  return a.x0 <= b.x1 + kMargin && b.x0 <= a.x1 + kMargin && a.y0 <= b.y1 + kMargin &&
         b.y0 <= a.y1 + kMargin;
}

void DrawOrder::add(const Key& key, const Box& drawn) {
  const Box box = normalised(drawn);
  const int index = static_cast<int>(boxes_.size());
  boxes_.push_back(box);
  const size_t lowest = runsUsed_ > kRunsLookedAt ? runsUsed_ - kRunsLookedAt : 0;
  for (size_t i = runsUsed_; i-- > lowest;) {
    Run& run = runs_[i];
    if (run.key == key) {
      // Every run after this one was drawn before this draw and none of it overlaps.
      run.draws.push_back(index);
      run.bounds = {std::min(run.bounds.x0, box.x0), std::min(run.bounds.y0, box.y0),
                    std::max(run.bounds.x1, box.x1), std::max(run.bounds.y1, box.y1)};
      return;
    }
    if (!overlap(run.bounds, box)) continue;
    const bool blocked = std::any_of(run.draws.begin(), run.draws.end(),
                                     [&](int d) { return overlap(boxes_[d], box); });
    if (blocked) break;
  }
  if (runsUsed_ == runs_.size()) runs_.emplace_back();
  Run& run = runs_[runsUsed_++];
  run.key = key;
  run.bounds = box;
  run.draws.assign(1, index);
}

const std::vector<int>& DrawOrder::order() {
  order_.clear();
  for (size_t i = 0; i < runsUsed_; ++i)
    order_.insert(order_.end(), runs_[i].draws.begin(), runs_[i].draws.end());
  return order_;
}

void DrawOrder::clear() {
  runsUsed_ = 0;
  boxes_.clear();
  order_.clear();
}

}  // namespace engine
