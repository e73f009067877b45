#pragma once
// A rectangle of flat colour over the node's content size.
#include "engine/base/color.h"
#include "engine/scene/layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  // Fills the visible size when no size is given. The colour's alpha becomes the opacity.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  // For subclasses set up after construction; the size defaults to the visible size.
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  // Transparent black over the whole visible area.
  LayerColor();
};

}  // namespace engine
