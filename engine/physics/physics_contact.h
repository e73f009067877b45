#pragma once
// What a contact listener is told when two bodies start touching.
#include <functional>

#include "engine/base/ref.h"
#include "engine/base/vec2.h"

namespace engine {

class Node;
class PhysicsBody;

class PhysicsContact {
 public:
  PhysicsContact(PhysicsBody* a, PhysicsBody* b, Node* nodeA, Node* nodeB, const Vec2& point)
      : bodyA_(a), bodyB_(b), nodeA_(nodeA), nodeB_(nodeB), point_(point) {}

  PhysicsBody* getBodyA() const { return bodyA_; }
  PhysicsBody* getBodyB() const { return bodyB_; }
  Node* getNodeA() const { return nodeA_; }
  Node* getNodeB() const { return nodeB_; }
  // A point of the first touch, in world space.
  const Vec2& getContactPoint() const { return point_; }

 private:
  PhysicsBody* bodyA_;
  PhysicsBody* bodyB_;
  Node* nodeA_;
  Node* nodeB_;
  Vec2 point_;
};

// Told when two bodies that report contacts to each other start touching. Returning false lets
// the bodies pass through each other until they have separated. Inside the call it is safe to
// remove nodes, replace or disable bodies and apply impulses: structural changes wait until the
// step is over.
class EventListenerPhysicsContact : public Ref {
 public:
  static EventListenerPhysicsContact* create();

  std::function<bool(PhysicsContact&)> onContactBegin;

 protected:
  EventListenerPhysicsContact() = default;
};

}  // namespace engine
