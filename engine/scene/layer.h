#pragma once
// A full-screen grouping node: design-resolution size, positioned by its bottom-left corner.
#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();

 protected:
  Layer();
};

}  // namespace engine
