#include "game/panels/common/window_frame.h"

#include <algorithm>

#include "engine/base/rect.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/ui/button.h"

namespace window_frame {

namespace {

// The pictures' corners: kept whole however the window stretches.
const engine::Rect kFrameInsets(34, 34, 28, 28);  // of the 96 x 96 frame
const engine::Rect kBandInsets(22, 20, 52, 24);   // of the 96 x 64 band
const engine::Rect kPlateInsets(20, 20, 24, 24);  // of the 64 x 64 plate
constexpr float kRim = 14.0f;                     // the frame's border, inside which the rest sits
constexpr float kButtonMargin = 16.0f;            // between a button and the plate's lower edge
constexpr const char* kBandName = "title_band";
constexpr const char* kPlateName = "plate";

void layOut(engine::Node* frame) {
  const engine::Size size = frame->getContentSize();
  // A short window (a one-line notice) keeps a band but a thinner one.
  const float band = std::min(kTitleBandHeight, std::max(40.0f, size.height * 0.2f));
  const float inner = size.width - 2 * kRim;
  if (auto* title = frame->getChildByName(kBandName)) {
    title->setContentSize(engine::Size(inner, band));
    title->setPosition(size.width / 2, size.height - kTitleBandTop - band / 2);
  }
  const engine::Node* title = frame->getChildByName(kBandName);
  if (auto* plate = frame->getChildByName(kPlateName)) {
    const float plateTop = title && title->isVisible() ? size.height - kTitleBandTop - band - 6.0f
                                                       : size.height - kRim;
    plate->setVisible(plateTop > kRim + 40.0f);
    plate->setContentSize(engine::Size(inner, std::max(1.0f, plateTop - kRim)));
    plate->setPosition(size.width / 2, kRim + (plateTop - kRim) / 2);
  }
}

// The lowest bottom of the buttons that reach down to `bottom` (hang over it or stand within the
// margin above it), in the layer's space; `bottom` itself when none does.
float lowestButton(const engine::Node* node, const engine::AffineTransform& toLayer, float bottom) {
  float lowest = bottom;
  for (const engine::Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    const engine::AffineTransform t = toLayer * child->getNodeToParentTransform();
    if (dynamic_cast<const engine::Menu*>(child)) {
      lowest = std::min(lowest, lowestButton(child, t, bottom));
      continue;
    }
    const bool isButton = dynamic_cast<const engine::MenuItem*>(child) ||
                          dynamic_cast<const engine::ui::Button*>(child);
    if (!isButton) continue;
    const engine::Size s = child->getContentSize();
    const engine::Rect box = t.apply(engine::Rect(0, 0, s.width, s.height));
    const float low = box.origin.y, high = box.origin.y + box.size.height;
    if (high > bottom && low < bottom + kRim + kButtonMargin)
      lowest = std::min(lowest, low - kRim - kButtonMargin);
  }
  return lowest;
}

}  // namespace

void showBandForTitle(const engine::Node* layer, engine::Node* win) {
  engine::Node* band = win->getChildByName(kBandName);
  if (!band) return;
  const engine::AffineTransform toLayer = win->getNodeToParentTransform();
  const engine::Size s = band->getContentSize();
  const engine::Rect area = toLayer.apply(
      (band->getNodeToParentTransform()).apply(engine::Rect(0, 0, s.width, s.height)));
  bool titled = false;
  for (const engine::Node* child : layer->getChildren()) {
    if (!child->isVisible() || !dynamic_cast<const engine::Label*>(child)) continue;
    const engine::Rect box = child->getBoundingBox();
    const float midY = box.origin.y + box.size.height / 2;
    if (midY > area.origin.y && midY < area.origin.y + area.size.height) titled = true;
  }
  if (titled == band->isVisible()) return;
  band->setVisible(titled);
  layOut(win);
}

void resize(engine::Node* frame, const engine::Size& size) {
  frame->setContentSize(size);
  layOut(frame);
}

float roomBelowForButtons(const engine::Node* layer, const engine::Node* win) {
  const float bottom = win->getBoundingBox().origin.y;
  return bottom - lowestButton(layer, engine::AffineTransform::IDENTITY, bottom);
}

engine::Node* create(const engine::Size& size, const engine::Color3B& color, uint8_t opacity,
                     const engine::Color3B& inner) {
  auto* frame = engine::Scale9Sprite::createWithSpriteFrameName("window_frame.png", kFrameInsets);
  frame->setContentSize(size);
  frame->setColor(color);
  frame->setOpacity(opacity);
  frame->setCascadeOpacityEnabled(true);
  auto* band = engine::Scale9Sprite::createWithSpriteFrameName("window_title.png", kBandInsets);
  band->setColor(inner);
  frame->addChild(band, 0, kBandName);
  auto* plate = engine::Scale9Sprite::createWithSpriteFrameName("window_plate.png", kPlateInsets);
  plate->setColor(inner);
  frame->addChild(plate, 0, kPlateName);
  layOut(frame);
  return frame;
}

}  // namespace window_frame
