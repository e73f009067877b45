/*
 * Turns a sprite's frame, flips, tint and opacity into quads for the renderer. The texture and
 * frame setters settle on a frame plus two flags, and drawing picks from these a flat rectangle,
 * repeated tiles, a clipped part or the whole frame. Vertices are built in node space and passed
 * through the world transform, in the order bottom-left, bottom-right, top-right, top-left. A
 * sprite has either a frame or the flat-colour flag, not both, so changing one must clear the
 * other.
 */
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite_frame_cache.h"

namespace engine {

namespace draw {

// Fills in only the colour; textureRect and drawTiled copy this vertex for each corner and add
// position and texture coordinates.
RenderVertex tintOf(const Node& node, uint8_t displayedOpacity) {
  Color3B c = node.getDisplayedColor();
  RenderVertex v;
  v.r = c.r;
  v.g = c.g;
  v.b = c.b;
  v.a = displayedOpacity;
  return v;
}

void framePart(Renderer& renderer, const AffineTransform& world, const SpriteFrame& frame,
               const Rect& dst, float fx0, float fy0, float fx1, float fy1,
               const RenderVertex& tint, BlendMode blend) {
  // A null texture is how solidRect asks for flat colour, so letting one through here would paint
  // a coloured block in place of a missing picture.
  if (!frame.getTexture() || dst.size.width == 0 || dst.size.height == 0) return;
  float u[4], v[4];
  frame.texCoordsOf(fx0, fy0, fx1, fy1, u, v);
  textureRect(renderer, world, frame.getTexture(), dst, u, v, tint, blend);
}

void textureRect(Renderer& renderer, const AffineTransform& world, Texture* texture,
                 const Rect& dst, const float u[4], const float v[4], const RenderVertex& tint,
                 BlendMode blend) {
  const Vec2 corners[4] = {{dst.getMinX(), dst.getMinY()},
                           {dst.getMaxX(), dst.getMinY()},
                           {dst.getMaxX(), dst.getMaxY()},
                           {dst.getMinX(), dst.getMaxY()}};
  RenderVertex q[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    q[i] = tint;
    q[i].x = p.x;
    q[i].y = p.y;
    q[i].u = u[i];
    q[i].v = v[i];
  }
  renderer.drawQuad(texture, q, blend);
}

void solidRect(Renderer& renderer, const AffineTransform& world, const Rect& r,
               const RenderVertex& color) {
  const float zero[4] = {0, 0, 0, 0};
  textureRect(renderer, world, nullptr, r, zero, zero, color, BlendMode::Alpha);
}

}  // namespace draw

Sprite::Sprite() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create() {
  auto* s = new Sprite();
  s->autorelease();
  return s;
}

Sprite* Sprite::create(const std::string& file) {
  Sprite* s = create();
  s->setTexture(file);
  return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Sprite* s = create(file);
  // Without this check a file that failed to load would become a flat rectangle, because
  // setTextureRect treats a sprite without a picture that way.
  if (s->hasContent()) s->setTextureRect(rect);
  return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  Sprite* s = create();
  s->setSpriteFrame(name);
  return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* s = create();
  s->setSpriteFrame(frame);
  return s;
}

Sprite* Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
  Sprite* s = create();
  s->setTexture(std::move(texture));
  return s;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  frame_.reset(frame);
  // Both flags belong to an earlier setTextureRect. If solid_ stayed set, draw would return before
  // reaching the new frame.
  tiled_ = false;
  solid_ = false;
  // The box takes the untrimmed size, which getTrimmedRectInOriginal relies on for placement. A
  // null frame clears the picture but leaves the size as it was.
  if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (f) setSpriteFrame(f);  // a missing name keeps what was shown (logged by the cache)
}

void Sprite::setDisplayFrame(Ref* frame) {
  // Null and objects of other types are ignored, so the current picture stays.
  if (auto* f = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(f);
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  // A failed load arrives here as null and keeps the current picture and size.
  if (!texture) return;
  setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

void Sprite::setTexture(const std::string& file) {
  setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
  if (!frame_ || !frame_->getTexture()) {
    // No picture: a plain rectangle in the sprite's colour.
    frame_.reset();
    solid_ = true;
    setContentSize(rect.size);
    return;
  }
  auto tex = frame_->getTextureShared();
  // The rectangle is measured from the texture's top-left, not from the current frame, whose
  // offset and rotation are dropped. On a 64x64 texture, (0,0,128,64) ends at x = 128, so it
  // counts as reaching past.
  const bool past = rect.getMinX() < 0 || rect.getMinY() < 0 || rect.getMaxX() > tex->getWidth() ||
                    rect.getMaxY() > tex->getHeight();
  frame_.reset(SpriteFrame::createWithTexture(tex, rect));
  // Whether it tiles is decided when drawing, so the wrap may be set before or after.
  tiled_ = past;
  setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
  // Must come before the hasContent test, since a flat-colour sprite has no frame and would draw
  // nothing.
  if (solid_) {
    const Size& s = getContentSize();
    draw::solidRect(renderer, world, Rect(0, 0, s.width, s.height),
                    draw::tintOf(*this, displayedOpacity));
    return;
  }
  if (!hasContent()) return;
  RenderVertex tint = draw::tintOf(*this, displayedOpacity);
  // Flips mirror the picture inside the content box.
  const Size& cs = getContentSize();
  // Scaling by -1 alone would move the picture to the other side of the origin; the translation
  // brings it back into the box. In a box 100 wide, x = 30 becomes -30 + 100 = 70.
  AffineTransform flip(flippedX_ ? -1.0f : 1.0f, 0, 0, flippedY_ ? -1.0f : 1.0f,
                       flippedX_ ? cs.width : 0, flippedY_ ? cs.height : 0);
  AffineTransform t = world * flip;
  if (tiled_ && frame_->getTexture()->getWrap() == Texture::Wrap::Repeat) {
    drawTiled(renderer, t, tint);
    return;
  }
  const SpriteFrame& f = *frame_;
  Rect dst = f.getTrimmedRectInOriginal();
  // Frames that reach past a clamped texture draw only the part inside it.
  const Texture& tex = *f.getTexture();
  const Rect& r = f.getRect();
  // Rotated frames skip this test because their rectangle stores the unturned width and height,
  // which don't match the area covered in the sheet.
  if (!f.isRotated() && (r.getMinX() < 0 || r.getMinY() < 0 || r.getMaxX() > tex.getWidth() ||
                         r.getMaxY() > tex.getHeight())) {
    float x0 = std::max(0.0f, r.getMinX()), y0 = std::max(0.0f, r.getMinY());
    float x1 = std::min<float>(tex.getWidth(), r.getMaxX());
    float y1 = std::min<float>(tex.getHeight(), r.getMaxY());
    if (x1 <= x0 || y1 <= y0) return;
    float fx0 = (x0 - r.getMinX()) / r.size.width, fx1 = (x1 - r.getMinX()) / r.size.width;
    // Texture rows run down while fractions run up, so the lower edge y1 gives fy0. With a
    // 64-pixel-high texture and a rectangle from y = 0 to 128, fy0 = (128 - 64) / 128 = 0.5 and
    // fy1 = 1: only the upper half is drawn.
    float fy0 = (r.getMaxY() - y1) / r.size.height, fy1 = (r.getMaxY() - y0) / r.size.height;
    Rect part(dst.getMinX() + fx0 * dst.size.width, dst.getMinY() + fy0 * dst.size.height,
              (fx1 - fx0) * dst.size.width, (fy1 - fy0) * dst.size.height);
    draw::framePart(renderer, t, f, part, fx0, fy0, fx1, fy1, tint, blend_);
    return;
  }
  draw::framePart(renderer, t, f, dst, 0, 0, 1, 1, tint, blend_);
}

void Sprite::drawTiled(Renderer& renderer, const AffineTransform& world, const RenderVertex& tint) {
  // The texture repeats: cut the rectangle at the texture's edges and draw each piece.
  Texture* tex = frame_->getTexture();
  const float tw = tex->getWidth(), th = tex->getHeight();
  const Rect& r = frame_->getRect();
  RenderVertex q[4];
  // Starts at the tile edge at or before the rectangle; floor keeps this right for negative
  // origins. With 64-pixel tiles and a rectangle from x = -10 to 118, tx takes -64, 0 and 64,
  // giving pieces 10, 64 and 54 wide.
  for (float ty = std::floor(r.getMinY() / th) * th; ty < r.getMaxY(); ty += th) {
    for (float tx = std::floor(r.getMinX() / tw) * tw; tx < r.getMaxX(); tx += tw) {
      float x0 = std::max(tx, r.getMinX()), x1 = std::min(tx + tw, r.getMaxX());
      float y0 = std::max(ty, r.getMinY()), y1 = std::min(ty + th, r.getMaxY());
      // Drops pieces without area, such as those of a zero-width rectangle that starts inside a
      // tile.
      if (x1 <= x0 || y1 <= y0) continue;
      // Node space: x from the rect's left, y up from the rect's bottom.
      float nx0 = x0 - r.getMinX(), nx1 = x1 - r.getMinX();
      float ny0 = r.getMaxY() - y1, ny1 = r.getMaxY() - y0;
      const Vec2 c[4] = {{nx0, ny0}, {nx1, ny0}, {nx1, ny1}, {nx0, ny1}};
      const float us[4] = {(x0 - tx) / tw, (x1 - tx) / tw, (x1 - tx) / tw, (x0 - tx) / tw};
      // The bottom corners take the larger v because texture rows run down. Measuring from the
      // tile's own edge keeps the coordinates of each piece between 0 and 1.
      const float vs[4] = {(y1 - ty) / th, (y1 - ty) / th, (y0 - ty) / th, (y0 - ty) / th};
      for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(c[i]);
        q[i] = tint;
        q[i].x = p.x;
        q[i].y = p.y;
        q[i].u = us[i];
        q[i].v = vs[i];
      }
      renderer.drawQuad(tex, q, blend_);
    }
  }
}

}  // namespace engine
