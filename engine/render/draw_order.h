#pragma once
// The order a frame's draws are handed to the device in. A draw joins the latest earlier run of
// draws with its texture and blending when nothing drawn in between overlaps it on screen, so a
// frame switches textures once per run instead of once per draw and the picture stays the one of
// the painter's order: two draws that overlap (or touch) are never swapped.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class DrawOrder {
 public:
  // A draw's screen rectangle (any orientation of the axes; edges included).
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // What a run shares: the device texture (null for flat colour) and the blending.
  struct Key {
    const void* texture = nullptr;
    int blend = 0;
    bool operator==(const Key& o) const { return texture == o.texture && blend == o.blend; }
  };

  // Adds the next draw in painter's order; its index is the count of draws added before it.
  void add(const Key& key, const Box& box);
  // The draws' indices in the order to draw them, runs one after another.
  const std::vector<int>& order();
  size_t size() const { return boxes_.size(); }
  void clear();

  static bool overlap(const Box& a, const Box& b);

 private:
  struct Run {
    Key key;
    Box bounds;
    std::vector<int> draws;
  };
  std::vector<Run> runs_;
  size_t runsUsed_ = 0;  // runs_ keeps its vectors' storage from frame to frame
  std::vector<Box> boxes_;
  std::vector<int> order_;
};

}  // namespace engine
