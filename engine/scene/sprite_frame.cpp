/*
 * Holds a picture's place in a texture and maps points of the upright picture to texture
 * coordinates. The factories end in create, and both lookups go through texCoordsOf, which alone
 * deals with rotation.
 */
#include "engine/scene/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(std::shared_ptr<Texture> texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
  auto* f = new SpriteFrame();
  f->texture_ = std::move(texture);
  f->rect_ = rect;
  f->rotated_ = rotated;
  f->offset_ = offset;
  f->originalSize_ = originalSize;
  f->autorelease();
  return f;
}

SpriteFrame* SpriteFrame::createWithTexture(std::shared_ptr<Texture> texture) {
  // The size must be read before the next statement moves the pointer away. A null texture gives
  // an empty rectangle.
  Rect r(0, 0, texture ? texture->getWidth() : 0, texture ? texture->getHeight() : 0);
  return createWithTexture(std::move(texture), r);
}

SpriteFrame* SpriteFrame::createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect) {
  return create(std::move(texture), rect, false, Vec2(), rect.size);
}

Rect SpriteFrame::getTrimmedRectInOriginal() const {
  float w = rect_.size.width, h = rect_.size.height;
  // Centres the trimmed picture, then shifts it. A 60x40 picture in a 100x80 original with offset
  // (5,-3) starts at (20 + 5, 20 - 3) = (25,17).
  return Rect((originalSize_.width - w) / 2 + offset_.x, (originalSize_.height - h) / 2 + offset_.y,
              w, h);
}

void SpriteFrame::texCoordAt(float fx, float fy, float& u, float& v) const {
  float us[4], vs[4];
  // A rectangle without area gives four equal corners, so the first one is the answer.
  texCoordsOf(fx, fy, fx, fy, us, vs);
  u = us[0];
  v = vs[0];
}

void SpriteFrame::texCoordsOf(float fx0, float fy0, float fx1, float fy1, float u[4],
                              float v[4]) const {
  const float tw = texture_ ? static_cast<float>(texture_->getWidth()) : 1.0f;
  const float th = texture_ ? static_cast<float>(texture_->getHeight()) : 1.0f;
  const float w = rect_.size.width, h = rect_.size.height;
  const float fx[4] = {fx0, fx1, fx1, fx0};
  const float fy[4] = {fy0, fy0, fy1, fy1};
  for (int i = 0; i < 4; ++i) {
    float px, py;  // pixels in the sheet, from the region's top-left
    // A turned region is h wide and w tall in the sheet. With w = 40 and h = 20, the upright
    // top-left (0,1) gives px = 20, py = 0, the region's top-right corner.
    if (!rotated_) {
      px = fx[i] * w;
      py = (1 - fy[i]) * h;
    } else {
      // Turned clockwise: the picture's top edge runs down the region's right side.
      px = fy[i] * h;
      py = fx[i] * w;
    }
    u[i] = (rect_.origin.x + px) / tw;
    v[i] = (rect_.origin.y + py) / th;
  }
}

}  // namespace engine
