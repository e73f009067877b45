/*
 * Draws nodes into an off-screen target and shows the result through a sprite of its own. begin()
 * opens the target, render() works only while it is open, and end() closes it, reverses the rows
 * in place and gives the texture to the sprite. That sprite is flipped vertically, so the two
 * flips cancel on screen. When no target was opened, end() tries to supply a blank texture
 * instead.
 */
#include "engine/scene/render_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"

namespace engine {

RenderTexture::RenderTexture() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

RenderTexture* RenderTexture::create(int width, int height) {
  auto* rt = new RenderTexture();
  rt->autorelease();
  // Sizes below 1 are raised to 1, so the target and the blank surface are never asked for with an
  // empty side.
  rt->width_ = std::max(1, width);
  rt->height_ = std::max(1, height);
  rt->setContentSize(Size(static_cast<float>(rt->width_), static_cast<float>(rt->height_)));
  rt->sprite_.reset(Sprite::create());
  rt->sprite_->setAnchorPoint(Vec2(0, 0));
  rt->sprite_->setFlippedY(true);
  return rt;
}

void RenderTexture::begin() {
  Renderer* r = Director::getInstance()->getRenderer();
  if (!r) {
    logOnce("rendertexture:norenderer", "render texture drawn with no renderer: it stays empty");
    return;
  }
  if (drawing_) return;
  // If the target cannot be opened, drawing_ stays false and render() ignores its nodes.
  drawing_ = r->beginTarget(width_, height_);
  if (drawing_ && clearSet_)
    r->fillRect(0, 0, static_cast<float>(width_), static_cast<float>(height_), clear_[0], clear_[1],
                clear_[2], clear_[3]);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  clear_[0] = byte(r);
  clear_[1] = byte(g);
  clear_[2] = byte(b);
  clear_[3] = byte(a);
  // Raised for this one call, so a later plain begin() does not clear with an old colour.
  clearSet_ = true;
  begin();
  clearSet_ = false;
}

void RenderTexture::render(Node* node) {
  Renderer* r = Director::getInstance()->getRenderer();
  if (!drawing_ || !r || !node) return;
  node->visit(*r, AffineTransform::IDENTITY);
}

void RenderTexture::end() {
  Renderer* r = Director::getInstance()->getRenderer();
  if (!drawing_ || !r) {
    // The blank, fully transparent texture is made only when there is none yet, so a picture from
    // an earlier pass survives.
    if (!texture_) {
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
      if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
      texture_ = Texture::createWithSurface(s, "render texture");
      if (texture_) sprite_->setTexture(texture_);
    }
    return;
  }
  // Cleared before the result is checked, so a failed endTarget() does not block the next begin().
  drawing_ = false;
  std::shared_ptr<Texture> t = r->endTarget();
  if (!t) return;
  // Store bottom row first.
  SDL_Surface* s = t->getSurface();
  std::vector<uint8_t> row(static_cast<size_t>(s->pitch));
  // Rows are swapped from the outside in, over the full pitch. With 5 rows, 0 trades with 4 and 1
  // with 3, while row 2 stays.
  for (int y = 0; y < s->h / 2; ++y) {
    uint8_t* a = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    uint8_t* b = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch;
    std::memcpy(row.data(), a, s->pitch);
    std::memcpy(a, b, s->pitch);
    std::memcpy(b, row.data(), s->pitch);
  }
  texture_ = t;
  sprite_->setTexture(texture_);
}

SpriteFrame* RenderTexture::newSpriteFrame() const {
  if (!texture_) return nullptr;
  return SpriteFrame::createWithTexture(texture_);
}

bool RenderTexture::saveToFile(const std::string& path) const {
  if (!texture_) return false;
  // Saved upright.
  SDL_Surface* src = texture_->getSurface();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return false;
  // Copying in reverse order undoes the stored flip without touching the live texture. The two
  // pitches may differ, so each surface steps by its own; the source must have four bytes per
  // pixel.
  for (int y = 0; y < src->h; ++y)
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch,
                static_cast<uint8_t*>(src->pixels) + (src->h - 1 - y) * src->pitch, src->w * 4);
  bool ok = IMG_SavePNG(out, path.c_str()) == 0;
  if (!ok) logError("cannot write %s: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(out);
  return ok;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& world,
                         uint8_t displayedOpacity) {
  if (!texture_ || !sprite_) return;
  // The sprite is not a child of this node, so colour and opacity are handed over at each draw,
  // replacing what was set on it directly.
  sprite_->setColor(getDisplayedColor());
  sprite_->setOpacity(displayedOpacity);
  sprite_->visit(renderer, world);
}

}  // namespace engine
