#pragma once
// A picture inside a texture: the rectangle it occupies (possibly turned 90 degrees clockwise in
// the sheet), and how it sits in its untrimmed original.
#include <memory>

#include "engine/base/rect.h"
#include "engine/base/ref.h"
#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // `rect`: where the trimmed picture lies in the texture, in pixels from the top-left, with the
  // picture's own (unturned) width and height. `offset`: from the original's centre to the trimmed
  // picture's centre, y up. Autoreleased.
  static SpriteFrame* create(std::shared_ptr<Texture> texture, const Rect& rect, bool rotated,
                             const Vec2& offset, const Size& originalSize);
  // The whole texture, or a part of it, untrimmed.
  static SpriteFrame* createWithTexture(std::shared_ptr<Texture> texture);
  static SpriteFrame* createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect);

  Texture* getTexture() const { return texture_.get(); }
  const std::shared_ptr<Texture>& getTextureShared() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

  // Where the trimmed picture is drawn inside the original's box (origin bottom-left, y up).
  Rect getTrimmedRectInOriginal() const;
  // Texture coordinates of the trimmed picture's corners: bottom-left, bottom-right, top-right,
  // top-left (as seen upright). For a sub-rectangle [fx0,fx1]x[fy0,fy1] of the upright picture in
  // fractions (y up), see texCoordsOf.
  void getTexCoords(float u[4], float v[4]) const { texCoordsOf(0, 0, 1, 1, u, v); }
  void texCoordsOf(float fx0, float fy0, float fx1, float fy1, float u[4], float v[4]) const;
  // One point of the upright picture, in fractions (y up).
  void texCoordAt(float fx, float fy, float& u, float& v) const;

 private:
  SpriteFrame() = default;

  std::shared_ptr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
