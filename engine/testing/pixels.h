#pragma once
// Reading back what the headless renderer drew, for tests that check pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace engine::testing {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool near(uint8_t rr, uint8_t gg, uint8_t bb, int tolerance = 8) const;
};

// A copy of a frame. Coordinates are design pixels with (0, 0) the bottom-left pixel, like nodes.
class Image {
 public:
  static Image grab(Renderer& renderer);
  static Image load(const std::string& pngPath);  // empty image when unreadable

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Pixel at(int x, int y) const;  // out of range: a transparent black pixel
  // Pixels in [x0, x1) x [y0, y1) close to a colour / differing from a colour.
  int count(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b,
            int tolerance = 8) const;
  int countOther(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b,
                 int tolerance = 8) const;
  // Bounding box of pixels not close to the background colour; false when there are none.
  bool bounds(uint8_t bgR, uint8_t bgG, uint8_t bgB, int& x0, int& y0, int& x1, int& y1,
              int tolerance = 8) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;  // top row first
};

}  // namespace engine::testing

namespace engine::testing {

// Draws the running scene once with the Director's renderer and returns the frame (empty when
// there is no renderer).
Image drawFrame();

}  // namespace engine::testing
