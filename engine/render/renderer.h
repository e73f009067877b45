#pragma once
// What a node draws through. The SDL backends (window and headless) implement it; nodes get it in
// Node::draw with their world transform.

namespace engine {

class Renderer {
 public:
  virtual ~Renderer();
  virtual void beginFrame() = 0;
  virtual void endFrame() = 0;
};

}  // namespace engine
