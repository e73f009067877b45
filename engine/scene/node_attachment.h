#pragma once
// Something a node carries that must follow it into and out of the running scene (its physics
// body). The node tells it when it enters and leaves.
#include "engine/base/ref.h"

namespace engine {

class Node;

class NodeAttachment : public Ref {
 public:
  virtual void onNodeEnter(Node*) {}
  virtual void onNodeExit(Node*) {}
};

}  // namespace engine
