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

// The plate fills the frame below the band (the whole frame when the band is hidden).
void layOutPlate(engine::Node* frame) {
  const engine::Size size = frame->getContentSize();
  const engine::Node* band = frame->getChildByName(kBandName);
  auto* plate = frame->getChildByName(kPlateName);
  if (!plate) return;
  const float plateTop = band && band->isVisible()
                             ? band->getPositionY() - band->getContentSize().height / 2 - 6.0f
                             : size.height - kRim;
  plate->setVisible(plateTop > kRim + 40.0f);
  plate->setContentSize(engine::Size(size.width - 2 * kRim, std::max(1.0f, plateTop - kRim)));
  plate->setPosition(size.width / 2, kRim + (plateTop - kRim) / 2);
}

// The band where a title stands by default: across the top.
void placeBandAtTop(engine::Node* frame) {
  const engine::Size size = frame->getContentSize();
  // A short window (a one-line notice) keeps a band but a thinner one.
  const float band = std::min(kTitleBandHeight, std::max(40.0f, size.height * 0.2f));
  if (auto* title = frame->getChildByName(kBandName)) {
    title->setContentSize(engine::Size(size.width - 2 * kRim, band));
    title->setPosition(size.width / 2, size.height - kTitleBandTop - band / 2);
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
  const engine::Size size = win->getContentSize();
  const engine::AffineTransform toWin = win->getParentToNodeTransform();
  // The title: the highest label whose middle stands in the window's top part.
  const engine::Node* title = nullptr;
  float titleY = 0, titleH = 0;
  for (const engine::Node* child : layer->getChildren()) {
    if (!child->isVisible() || !dynamic_cast<const engine::Label*>(child)) continue;
    const engine::Rect box = toWin.apply(child->getBoundingBox());
    const float midY = box.origin.y + box.size.height / 2;
    const float midX = box.origin.x + box.size.width / 2;
    if (midX < 0 || midX > size.width) continue;
    if (midY > size.height - kTitleBandTop - kTitleBandHeight - 16.0f && midY < size.height &&
        (!title || midY > titleY)) {
      title = child;
      titleY = midY;
      titleH = box.size.height;
    }
  }
  if (!title) {
    if (!band->isVisible()) return;
    band->setVisible(false);
    layOutPlate(win);
    return;
  }
  // The band wraps the title, kept inside the frame's rim.
  const float h = std::clamp(titleH + 12.0f, 44.0f, 80.0f);
  const float y = std::min(titleY, size.height - 8.0f - h / 2);
  const engine::Size want(size.width - 2 * kRim, h);
  if (band->isVisible() && band->getPositionY() == y && band->getContentSize().height == h) return;
  band->setVisible(true);
  band->setContentSize(want);
  band->setPosition(size.width / 2, y);
  layOutPlate(win);
}

void resize(engine::Node* frame, const engine::Size& size) {
  // The band keeps its place under the top edge; the plate follows the new height.
  const float old = frame->getContentSize().height;
  frame->setContentSize(size);
  if (auto* band = frame->getChildByName(kBandName))
    band->setPositionY(band->getPositionY() + size.height - old);
  layOutPlate(frame);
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
  placeBandAtTop(frame);
  layOutPlate(frame);
  return frame;
}

}  // namespace window_frame
