#pragma once
// A rigid body on a node: its shapes, material, mass and the bit masks that decide what it
// collides with and what it reports. The node owns its body; the world of the node's scene holds
// the body while the node is in the running scene.
#include <climits>
#include <string>
#include <vector>

#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/scene/node_attachment.h"

struct cpBody;
struct cpShape;

namespace engine {

class Node;
class PhysicsWorld;

struct PhysicsMaterial {
  float density = 0.1f;
  float restitution = 0.5f;
  float friction = 0.5f;

  constexpr PhysicsMaterial() = default;
  constexpr PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};

class PhysicsBody : public NodeAttachment {
 public:
  // All bits: by default a body collides with everything and reports nothing.
  static constexpr int kAllBits = -1;

  // Shapes are placed in the node's frame with (0, 0) at the centre of its content; `offset`
  // moves the shape from there. The body's position is that centre in world space.
  static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = {},
                                const Vec2& offset = Vec2());
  static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = {},
                                   const Vec2& offset = Vec2());
  // Four walls of thickness `border` around a `size` box; static (it never moves by itself).
  // It keeps the default masks (every category bit, collides with all, reports nothing): a unit
  // meets it whatever its own collision mask, so the walls hold mobs (mask 7) and mercenaries
  // (mask 8) as well as the hero and meteors, whose masks name the edges (16).
  static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = {},
                                    float border = 1.0f, const Vec2& offset = Vec2());

  Node* getNode() const { return node_; }
  // The world holding the body now (null while the node is outside a running physics scene).
  PhysicsWorld* getWorld() const { return world_; }

  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  // Bit masks. Two bodies collide when each one's category meets the other's collision mask;
  // a contact is reported when each one's category meets the other's contact-test mask.
  int getCategoryBitmask() const { return category_; }
  void setCategoryBitmask(int bits);
  int getContactTestBitmask() const { return contactTest_; }
  void setContactTestBitmask(int bits);
  int getCollisionBitmask() const { return collision_; }
  void setCollisionBitmask(int bits);
  bool collidesWith(const PhysicsBody& other) const {
    return (category_ & other.collision_) != 0 && (other.category_ & collision_) != 0;
  }
  bool reportsContactWith(const PhysicsBody& other) const {
    return (category_ & other.contactTest_) != 0 && (other.category_ & contactTest_) != 0;
  }

  // A static body stays where its node puts it; a dynamic one moves under forces.
  bool isDynamic() const { return dynamic_; }
  void setDynamic(bool dynamic);

  // Mass from the shapes' density and area unless set here (0 or less: back to the density).
  float getMass() const;
  void setMass(float mass);
  // Speed cap in units per second (0 or less: none).
  float getVelocityLimit() const { return velocityLimit_; }
  void setVelocityLimit(float limit);
  bool isGravityEnabled() const { return gravityEnabled_; }
  void setGravityEnable(bool on);
  bool isRotationEnabled() const { return rotationEnabled_; }
  void setRotationEnable(bool on);

  Vec2 getVelocity() const;
  void setVelocity(const Vec2& velocity);
  float getAngularVelocity() const;
  void setAngularVelocity(float radiansPerSecond);
  // At the body's centre of gravity, or at `offset` from it (world orientation).
  void applyImpulse(const Vec2& impulse);
  void applyImpulse(const Vec2& impulse, const Vec2& offset);
  void applyForce(const Vec2& force);
  void resetForces();

  // World position of the body (the node's content centre) and angle in degrees, clockwise.
  Vec2 getPosition() const;
  float getRotation() const;

  // A disabled body leaves the world but stays on its node; enabling puts it back.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Outlines in world space, for debug drawing: closed polygons and open segments.
  void collectOutlines(std::vector<std::vector<Vec2>>& out) const;

  void onNodeEnter(Node* node) override;
  void onNodeExit(Node* node) override;

 protected:
  PhysicsBody();
  ~PhysicsBody() override;

 private:
  friend class PhysicsWorld;
  friend class Node;
  friend struct PhysicsInternal;

  struct Shape {
    enum Kind { Box, Circle, Segment } kind;
    cpShape* shape;
    float area;  // for the mass; 0 for walls
    Vec2 a, b;   // box min/max, circle centre (a) / radius (b.x), segment ends
  };

  void addShape(Shape shape, const PhysicsMaterial& material);
  void updateFilter();
  void updateMass();
  void updateVelocityFunc();
  // Node side: copy positions between node and body.
  void syncFromNode();
  void syncToNode();
  Vec2 nodeCentreInWorld() const;

  void clampVelocity();

  cpBody* body_ = nullptr;
  std::vector<Shape> shapes_;
  Node* node_ = nullptr;           // the owner; the node's destruction releases us
  PhysicsWorld* world_ = nullptr;  // set while in a world
  bool leaving_ = false;           // removal from the world waits for the step to end
  std::string name_;
  int category_ = kAllBits;
  int contactTest_ = 0;
  int collision_ = kAllBits;
  bool dynamic_ = true;
  bool gravityEnabled_ = true;
  bool rotationEnabled_ = true;
  bool enabled_ = true;
  float massOverride_ = 0.0f;
  float velocityLimit_ = 0.0f;
  float density_ = 0.0f;
  // What the node looked like after the last copy; a change means game code moved it.
  Vec2 lastCentre_;
  bool hasLastCentre_ = false;
};

}  // namespace engine
