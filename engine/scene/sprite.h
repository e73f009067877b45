#pragma once
// A picture node: a sprite frame (or a texture rectangle) with flips, tint and opacity.
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_frame.h"

namespace engine {

class Sprite : public Node {
 public:
  // All return an autoreleased sprite. A missing frame or file is logged once and gives a sprite
  // that draws nothing, so callers can go on using it.
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithSpriteFrameName(const std::string& name);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(std::shared_ptr<Texture> texture);

  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& name);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  void setDisplayFrame(Ref* frame) override;
  Ref* getDisplayFrame() const override { return frame_.get(); }
  bool isFrameDisplayed(SpriteFrame* frame) const { return frame_.get() == frame; }

  void setTexture(std::shared_ptr<Texture> texture);
  void setTexture(const std::string& file);
  Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
  // A rectangle of the texture in pixels (y down); larger than the texture tiles it when the
  // texture wraps with Repeat. The content size follows the rectangle. On a sprite without a
  // picture it makes a plain rectangle of the sprite's colour.
  void setTextureRect(const Rect& rect);

  void setFlippedX(bool flipped) override { flippedX_ = flipped; }
  void setFlippedY(bool flipped) override { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }
  void setBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  Sprite();
  bool hasContent() const { return frame_ && frame_->getTexture(); }

 private:
  void drawTiled(Renderer& renderer, const AffineTransform& world, const RenderVertex& tint);

  RefPtr<SpriteFrame> frame_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  bool tiled_ = false;  // the texture rectangle reaches past the texture
  bool solid_ = false;  // no picture, a texture rectangle: flat colour
  BlendMode blend_ = BlendMode::Alpha;
};

namespace draw {

// The vertex colour of a node: its displayed colour and the opacity it is drawn with.
RenderVertex tintOf(const Node& node, uint8_t displayedOpacity);

// Draws part of a frame: the upright picture's fraction [fx0,fx1] x [fy0,fy1] (y up) into the
// node-space rectangle `dst`.
void framePart(Renderer& renderer, const AffineTransform& world, const SpriteFrame& frame,
               const Rect& dst, float fx0, float fy0, float fx1, float fy1,
               const RenderVertex& tint, BlendMode blend);

// A texture into the node-space rectangle `dst`; u and v give the texture coordinates of its
// corners (bottom-left, bottom-right, top-right, top-left).
void textureRect(Renderer& renderer, const AffineTransform& world, Texture* texture,
                 const Rect& dst, const float u[4], const float v[4], const RenderVertex& tint,
                 BlendMode blend);

// A flat rectangle in node space.
void solidRect(Renderer& renderer, const AffineTransform& world, const Rect& r,
               const RenderVertex& color);

}  // namespace draw

}  // namespace engine
