#pragma once
// A rectangle of flat colour over the node's content size.
#include "engine/base/color.h"
#include "engine/scene/node.h"

namespace engine {

class LayerColor : public Node {
 public:
  // Fills the visible size when no size is given. The colour's alpha becomes the opacity.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  LayerColor();
};

}  // namespace engine
