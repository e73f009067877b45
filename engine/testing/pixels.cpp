/*
 * Copies a drawn frame or an image file into RGBA bytes, stored top row first, and answers colour
 * questions about it in bottom-left coordinates. The flip between the two row orders is done in
 * at(), which the counting and bounds queries go through.
 */
#include "engine/testing/pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/render/renderer.h"

namespace engine::testing {

bool Pixel::near(uint8_t rr, uint8_t gg, uint8_t bb, int tolerance) const {
  // The bytes widen to int, so differences can be negative before abs. The tolerance is inclusive
  // and per channel, and alpha is ignored: at 8, 100 matches 108 but not 109.
  return std::abs(r - rr) <= tolerance && std::abs(g - gg) <= tolerance &&
         std::abs(b - bb) <= tolerance;
}

Image Image::grab(Renderer& renderer) {
  Image img;
  // A failed read may have left the fields partly filled, so the image is replaced by an empty
  // one.
  if (!renderer.readPixels(img.rgba_, img.width_, img.height_)) img = Image();
  return img;
}

Image Image::load(const std::string& pngPath) {
  Image img;
  SDL_Surface* s = IMG_Load(pngPath.c_str());
  if (!s) return img;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return img;
  img.width_ = c->w;
  img.height_ = c->h;
  img.rgba_.resize(static_cast<size_t>(c->w) * c->h * 4);
  // Rows are copied singly because a surface's pitch can exceed width * 4.
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&img.rgba_[static_cast<size_t>(y) * c->w * 4],
                static_cast<uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch, c->w * 4);
  SDL_FreeSurface(c);
  return img;
}

Pixel Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // With height 4, y = 0 reads stored row 3, the last one.
  const uint8_t* p = &rgba_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

int Image::count(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b,
                 int tolerance) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (x >= 0 && y >= 0 && x < width_ && y < height_ && at(x, y).near(r, g, b, tolerance)) ++n;
  return n;
}

int Image::countOther(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b,
                      int tolerance) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (x >= 0 && y >= 0 && x < width_ && y < height_ && !at(x, y).near(r, g, b, tolerance)) ++n;
  return n;
}

bool Image::bounds(uint8_t bgR, uint8_t bgG, uint8_t bgB, int& x0, int& y0, int& x1, int& y1,
                   int tolerance) const {
  bool any = false;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (at(x, y).near(bgR, bgG, bgB, tolerance)) continue;
      // The first match seeds the box, so the outputs stay untouched when false is returned. x1
      // and y1 are exclusive: a lone pixel at (5, 7) gives 5, 7, 6, 8.
      if (!any) {
        x0 = x1 = x;
        y0 = y1 = y;
        any = true;
      }
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x + 1);
      y1 = std::max(y1, y + 1);
    }
  return any;
}

}  // namespace engine::testing

#include "engine/platform/director.h"

namespace engine::testing {

Image drawFrame() {
  Director* d = Director::getInstance();
  Renderer* r = d->getRenderer();
  if (!r) return Image();
  d->drawScene();
  return Image::grab(*r);
}

}  // namespace engine::testing
