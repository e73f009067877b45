#pragma once
// A per-frame fingerprint of a run, for finding where two seeded runs part: with
// KORVEL_FRAME_TRACE=FILE each frame writes one line (frames so far, the next draw of the game's
// generator, the scene's node count, hashes of the node tree and of the physics bodies, coins);
// KORVEL_FRAME_DUMP=FROM,TO adds the whole node tree for those frames. Off (a null check per
// frame) when the variable is unset.
#include <cstdint>
#include <cstdio>
#include <string>

class FrameTrace {
 public:
  // Opens the file named by the environment; false when tracing is off or it can't be written.
  bool openFromEnvironment();
  ~FrameTrace();
  void update(int64_t frame);

 private:
  std::FILE* file_ = nullptr;
  long long dumpFrom_ = -1;
  long long dumpTo_ = -1;
};
