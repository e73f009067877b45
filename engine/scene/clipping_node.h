#pragma once
// Shows its children only where the stencil node is (or, inverted, where it is not).
// A stencil with alpha threshold 1 counts as its bounding rectangle, which is a plain clip
// rectangle when not inverted; a lower threshold keeps the pixels where the stencil's alpha is
// above it, composed off-screen.
#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float t) { alphaThreshold_ = t; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
             const Color3B& parentColor) override;

 protected:
  ClippingNode() = default;
  ~ClippingNode() override;

 private:
  void visitMasked(Renderer& renderer, const AffineTransform& parentTransform,
                   uint8_t parentOpacity, const Color3B& parentColor, const AffineTransform& world);

  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1.0f;
};

}  // namespace engine
