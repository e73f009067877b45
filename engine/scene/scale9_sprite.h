#pragma once
// A picture stretched by its middle: the corners keep their size, the edges stretch along one
// axis and the centre along both.
#include "engine/scene/sprite.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  // `capInsets`: the stretchable centre of the picture, in its pixels from the top-left. A zero
  // rectangle takes the middle third on both axes. Missing names draw nothing (logged once).
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                 const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                             const Rect& capInsets = Rect::ZERO);

  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  // Border widths one at a time, in picture pixels.
  void setInsetLeft(float v);
  void setInsetRight(float v);
  void setInsetTop(float v);
  void setInsetBottom(float v);
  // Same as setContentSize.
  void setPreferredSize(const Size& s) { setContentSize(s); }
  const Size& getOriginalSize() const { return originalSize_; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  Scale9Sprite();

 private:
  RefPtr<SpriteFrame> frame_;
  Rect capInsets_;
  Size originalSize_;
};

}  // namespace engine
