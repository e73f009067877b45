#include "engine/render/renderer.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::prepare(Texture*) {}

void Renderer::drawQuad(Texture* texture, const RenderVertex quad[4], BlendMode blend) {
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, quad, 4, kIndices, 6, blend);
}

void Renderer::fillRect(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                        uint8_t a) {
  // Corners run anticlockwise from bottom left, as drawQuad expects. The texture coordinates keep
  // their zero defaults, unused without a texture.
  RenderVertex q[4];
  const float xs[4] = {x, x + w, x + w, x};
  const float ys[4] = {y, y, y + h, y + h};
  for (int i = 0; i < 4; ++i) {
    q[i].x = xs[i];
    q[i].y = ys[i];
    q[i].r = r;
    q[i].g = g;
    q[i].b = b;
    q[i].a = a;
  }
  drawQuad(nullptr, q, BlendMode::Alpha);
}

}  // namespace engine
