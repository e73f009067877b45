#include "engine/render/renderer.h"

namespace engine {

Renderer::~Renderer() = default;

}  // namespace engine
