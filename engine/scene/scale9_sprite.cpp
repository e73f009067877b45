/*
 * Stretches a picture to the node's content size while its borders keep their own size, by cutting
 * it into a 3 by 3 grid. capInsets_ is the centre rectangle in picture pixels with y down, while
 * drawing has y up, so the bottom border comes first there. An inset rectangle without area stands
 * for equal thirds, in the setters as well as in draw(). Setting a frame resets the content size
 * to the picture's, so a wanted size has to be set afterwards.
 */
#include "engine/scene/scale9_sprite.h"

#include <algorithm>

#include "engine/render/texture_cache.h"
#include "engine/scene/sprite_frame_cache.h"

namespace engine {

Scale9Sprite::Scale9Sprite() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

// A file that gives no texture still returns a sprite, one with no frame and zero size that draws
// nothing.
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  auto tex = TextureCache::getInstance()->addImage(file);
  return createWithSpriteFrame(tex ? SpriteFrame::createWithTexture(tex) : nullptr, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
  return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name),
                               capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  auto* s = new Scale9Sprite();
  s->autorelease();
  s->capInsets_ = capInsets;
  s->setSpriteFrame(frame);
  return s;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  frame_.reset(frame);
  // capInsets_ is left alone, so the old insets are applied to the new picture's size.
  originalSize_ = frame ? frame->getOriginalSize() : Size::ZERO;
  setContentSize(originalSize_);
}

namespace {
// Insets as the four borders (left, right, top, bottom) of a w x h picture.
struct Borders {
  float l, r, t, b;
};
Borders bordersOf(const Rect& c, const Size& s) {
  if (c.size.width <= 0 || c.size.height <= 0)
    return {s.width / 3, s.width / 3, s.height / 3, s.height / 3};
  // In a 30 x 30 picture, a centre at (10, 5) measuring 12 x 20 gives left 10, right 8, top 5 and
  // bottom 5.
  return {c.getMinX(), s.width - c.getMaxX(), c.getMinY(), s.height - c.getMaxY()};
}
Rect insetsOf(const Borders& b, const Size& s) {
  return Rect(b.l, b.t, std::max(0.0f, s.width - b.l - b.r), std::max(0.0f, s.height - b.t - b.b));
}
}  // namespace

// Goes through borders so that moving one side leaves the other three where they were. With a 30 x
// 30 picture and no insets, a left of 4 gives a centre at (4, 10) measuring 16 x 10. It needs
// originalSize_, so the frame must be set first.
void Scale9Sprite::setInsetLeft(float v) {
  Borders b = bordersOf(capInsets_, originalSize_);
  b.l = v;
  capInsets_ = insetsOf(b, originalSize_);
}

void Scale9Sprite::setInsetRight(float v) {
  Borders b = bordersOf(capInsets_, originalSize_);
  b.r = v;
  capInsets_ = insetsOf(b, originalSize_);
}

void Scale9Sprite::setInsetTop(float v) {
  Borders b = bordersOf(capInsets_, originalSize_);
  b.t = v;
  capInsets_ = insetsOf(b, originalSize_);
}

void Scale9Sprite::setInsetBottom(float v) {
  Borders b = bordersOf(capInsets_, originalSize_);
  b.b = v;
  capInsets_ = insetsOf(b, originalSize_);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world,
                        uint8_t displayedOpacity) {
  if (!frame_ || !frame_->getTexture() || displayedOpacity == 0) return;
  const float W = originalSize_.width, H = originalSize_.height;
  if (W <= 0 || H <= 0) return;
  Rect c = capInsets_;
  if (c.size.width <= 0 || c.size.height <= 0) c = Rect(W / 3, H / 3, W / 3, H / 3);
  // Border widths in picture pixels (the insets count from the top-left, y down).
  float left = std::clamp(c.getMinX(), 0.0f, W), right = std::clamp(W - c.getMaxX(), 0.0f, W);
  float top = std::clamp(c.getMinY(), 0.0f, H), bottom = std::clamp(H - c.getMaxY(), 0.0f, H);
  const Size& cs = getContentSize();
  // A box smaller than its corners shrinks the corners in proportion.
  float kx = left + right > cs.width && left + right > 0 ? cs.width / (left + right) : 1.0f;
  // Each axis shrinks by itself: borders of 10 and 10 in a box 15 high get a factor of 0.75,
  // become 7.5 each and leave no middle.
  float ky = top + bottom > cs.height && top + bottom > 0 ? cs.height / (top + bottom) : 1.0f;
  const float srcX[4] = {0, left / W, (W - right) / W, 1};
  const float srcY[4] = {0, bottom / H, (H - top) / H, 1};  // y up
  // The same cuts in the node's box, where the middle takes up the difference: borders of 10 in a
  // box 100 wide give 0, 10, 90, 100.
  const float dstX[4] = {0, left * kx, cs.width - right * kx, cs.width};
  const float dstY[4] = {0, bottom * ky, cs.height - top * ky, cs.height};
  RenderVertex tint = draw::tintOf(*this, displayedOpacity);
  // A trimmed frame holds only part of the picture: each slice draws what of it is there.
  const Rect trim = frame_->getTrimmedRectInOriginal();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect dst(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
      if (dst.size.width <= 0 || dst.size.height <= 0) continue;
      const float sx0 = srcX[col] * W, sx1 = srcX[col + 1] * W;
      const float sy0 = srcY[row] * H, sy1 = srcY[row + 1] * H;
      const float ix0 = std::max(sx0, trim.getMinX()), ix1 = std::min(sx1, trim.getMaxX());
      const float iy0 = std::max(sy0, trim.getMinY()), iy1 = std::min(sy1, trim.getMaxY());
      // Skips slices that were trimmed away, and also keeps the divisions below from meeting a
      // slice of zero width or height.
      if (ix1 <= ix0 || iy1 <= iy0 || sx1 <= sx0 || sy1 <= sy0) continue;
      // Picture pixels to box units for this slice. If pixels 10 to 20 fill 80 units and the
      // trimmed part starts at 12, the factor is 8 and the part starts 16 units in and is 64 wide.
      const float kx = dst.size.width / (sx1 - sx0), ky = dst.size.height / (sy1 - sy0);
      Rect part(dst.getMinX() + (ix0 - sx0) * kx, dst.getMinY() + (iy0 - sy0) * ky,
                (ix1 - ix0) * kx, (iy1 - iy0) * ky);
      // Texture positions are fractions of the trimmed rectangle, not of the whole picture, hence
      // the shift by its corner.
      draw::framePart(renderer, world, *frame_, part, (ix0 - trim.getMinX()) / trim.size.width,
                      (iy0 - trim.getMinY()) / trim.size.height,
                      (ix1 - trim.getMinX()) / trim.size.width,
                      (iy1 - trim.getMinY()) / trim.size.height, tint, BlendMode::Alpha);
    }
}

}  // namespace engine
