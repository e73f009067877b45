#pragma once
// Keeps a followed node horizontally centred by moving the target layer on x only, within the
// bounds of a world rectangle. The layer's y is never changed.
#include "engine/action/action.h"
#include "engine/base/rect.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

class CustomFollow : public engine::Action {
 public:
  // Autoreleased. `followed` is held until the action stops.
  static CustomFollow* create(engine::Node* followed, const engine::Rect& world);

  CustomFollow* clone() const override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override;

  // The x the layer takes when the followed node is at `followedX` (design width `winWidth`).
  float layerX(float followedX) const;
  float getLeftBoundary() const { return leftBoundary_; }
  float getRightBoundary() const { return rightBoundary_; }
  bool isBoundaryFullyCovered() const { return fullyCovered_; }

 private:
  CustomFollow() = default;
  void init(engine::Node* followed, const engine::Rect& world);

  engine::RefPtr<engine::Node> followed_;
  engine::Rect world_;
  float halfWidth_ = 0.0f;
  float leftBoundary_ = 0.0f;
  float rightBoundary_ = 0.0f;
  bool fullyCovered_ = false;
};
