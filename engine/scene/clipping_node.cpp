/*
 * Draws a node's children only where a stencil node allows, or only where it does not when
 * inverted. visit() picks the cheapest way: a renderer clip rectangle for a plain box, otherwise
 * visitMasked, which draws into off-screen targets and clears alpha pixel by pixel. The stencil is
 * held apart from the children, so this class itself passes enter, exit and drawing on to it.
 */
#include "engine/scene/clipping_node.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

ClippingNode* ClippingNode::create() {
  return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* c = new ClippingNode();
  c->autorelease();
  c->setStencil(stencil);
  return c;
}

ClippingNode::~ClippingNode() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
  // The old stencil must exit before reset() lets go of it.
  if (stencil_ && isRunning() && stencil_->isRunning()) stencil_->onExit();
  stencil_.reset(stencil);
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  // The isRunning() test keeps a stencil that is already running from entering twice.
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform,
                         uint8_t parentOpacity, const Color3B& parentColor) {
  if (!isVisible()) return;
  if (!stencil_) {
    // No stencil: nothing shows, unless inverted (then nothing is cut away).
    if (inverted_) Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    return;
  }
  const AffineTransform world = parentTransform * getNodeToParentTransform();
  // A threshold of 1 or more means the stencil's content rectangle counts, not its pixels, since
  // no alpha can exceed 255. The clip is an upright box, even when the stencil is rotated.
  if (!inverted_ && alphaThreshold_ >= 1.0f) {
    const Size& s = stencil_->getContentSize();
    Rect box = (world * stencil_->getNodeToParentTransform()).apply(Rect(0, 0, s.width, s.height));
    renderer.pushClip({box.getMinX(), box.getMinY(), box.size.width, box.size.height});
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer.popClip();
    return;
  }
  visitMasked(renderer, parentTransform, parentOpacity, parentColor, world);
}

void ClippingNode::visitMasked(Renderer& renderer, const AffineTransform& parentTransform,
                               uint8_t parentOpacity, const Color3B& parentColor,
                               const AffineTransform& world) {
  const int w = renderer.getTargetWidth(), h = renderer.getTargetHeight();
  // The content and the stencil each go to a target the size of the current one, then the
  // content keeps only the pixels the stencil allows.
  if (!renderer.beginTarget(w, h)) return;
  Node::visit(renderer, parentTransform, parentOpacity, parentColor);
  std::shared_ptr<Texture> content = renderer.endTarget();
  if (!content) return;
  std::shared_ptr<Texture> mask;
  const bool byRect = alphaThreshold_ >= 1.0f;
  Rect box;
  if (byRect) {
    const Size& s = stencil_->getContentSize();
    box = (world * stencil_->getNodeToParentTransform()).apply(Rect(0, 0, s.width, s.height));
  } else {
    if (!renderer.beginTarget(w, h)) return;
    // Drawn at full opacity and in white, so fading or tinting this node does not change the mask.
    stencil_->visit(renderer, world, 255, Color3B::WHITE);
    mask = renderer.endTarget();
    if (!mask) return;
  }
  SDL_Surface* cs = content->getSurface();
  SDL_Surface* ms = mask ? mask->getSurface() : nullptr;
  // A threshold of 0.5 gives 127, so alpha 128 and up is inside. Negative values act as 0, which
  // lets through every pixel that is not fully transparent.
  const int threshold = static_cast<int>(std::floor(std::max(0.0f, alphaThreshold_) * 255.0f));
  for (int y = 0; y < h; ++y) {
    uint8_t* crow = static_cast<uint8_t*>(cs->pixels) + y * cs->pitch;
    const uint8_t* mrow = ms ? static_cast<const uint8_t*>(ms->pixels) + y * ms->pitch : nullptr;
    // Rows run downwards but the box has y up: with h = 100, row 0 has its centre at 99.5.
    const float py = h - y - 0.5f;  // pixel centre, y up
    for (int x = 0; x < w; ++x) {
      bool inside = byRect ? box.containsPoint(Vec2(x + 0.5f, py)) : mrow[x * 4 + 3] > threshold;
      // Normally clears pixels outside the stencil (false == false), inverted those inside (true
      // == true). This edits the surface directly, so it must be done before drawQuad, where the
      // texture is first uploaded.
      if (inside == inverted_) crow[x * 4 + 3] = 0;
    }
  }
  RenderVertex q[4];
  const float xs[4] = {0, static_cast<float>(w), static_cast<float>(w), 0};
  const float ys[4] = {0, 0, static_cast<float>(h), static_cast<float>(h)};
  // v is 1 at the bottom edge because row 0 of the surface is the top of the picture.
  const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
  // Plain white at full alpha, as opacity and colour were already applied when the content was
  // drawn.
  for (int i = 0; i < 4; ++i) q[i] = RenderVertex{xs[i], ys[i], 255, 255, 255, 255, us[i], vs[i]};
  renderer.drawQuad(content.get(), q, BlendMode::Alpha);
}

}  // namespace engine
