#pragma once
// The one seedable generator behind the game's random numbers.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = std::random_device{}()) : engine_(seed), seed_(seed) {}

  void seed(uint32_t seed) {
    engine_.seed(seed);
    seed_ = seed;
  }
  uint32_t getSeed() const { return seed_; }

  // Uniform integer in [lo, hi] (inclusive); lo when hi < lo.
  int randomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
  }
  // Uniform in [0, 1).
  double random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  uint32_t next() { return static_cast<uint32_t>(engine_()); }

  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_;
  uint32_t seed_;
};

}  // namespace engine
