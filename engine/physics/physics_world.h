#pragma once
// One physics world per scene that asks for it (PhysicsScene). Each frame it advances
// speed x dt of simulated time in `subSteps` equal steps, then copies the bodies' positions to
// their nodes. Nodes entering the scene bring their bodies in; leaving takes them out.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/vec2.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/scene/scene.h"

struct cpSpace;

namespace engine {

class PhysicsWorld : public Ref {
 public:
  // Longest frame the world simulates at once: after a stall, bodies would tunnel through walls.
  static constexpr float kMaxFrameSeconds = 0.1f;

  // The world of the physics scene `node` belongs to, or null.
  static PhysicsWorld* forNode(const Node* node);

  Vec2 getGravity() const { return gravity_; }
  void setGravity(const Vec2& gravity);
  // Multiplies the simulated time; 0 freezes the world.
  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
  int getSubsteps() const { return subSteps_; }
  void setSubsteps(int steps) { subSteps_ = steps < 1 ? 1 : steps; }
  bool getDebugDraw() const { return debugDraw_; }
  void setDebugDraw(bool on) { debugDraw_ = on; }

  // One frame: speed x dt in sub-steps, then bodies copy their positions to their nodes.
  void update(float dt);

  // The listener is called while `owner` (if given) is running and not paused. The world keeps
  // the listener (and the owner) until removed.
  void addContactListener(EventListenerPhysicsContact* listener, Node* owner = nullptr);
  void removeContactListener(EventListenerPhysicsContact* listener);
  void removeContactListenersOf(Node* owner);

  const std::vector<RefPtr<PhysicsBody>>& getBodies() const { return bodies_; }
  // The first body named `name`, or null.
  PhysicsBody* getBody(const std::string& name) const;
  bool isStepping() const { return stepping_; }

  // Outlines of every body in world space, for debug drawing.
  std::vector<std::vector<Vec2>> debugOutlines() const;

 private:
  friend class PhysicsScene;
  friend class PhysicsBody;
  friend class Node;
  friend struct PhysicsInternal;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // Deferred while a step runs.
  void addBody(PhysicsBody* body);
  void removeBody(PhysicsBody* body);
  void refreshBody(PhysicsBody* body);  // the body changed type or shapes
  void flushPending();
  void insertNow(PhysicsBody* body);
  void eraseNow(PhysicsBody* body);
  void detachAll();
  // Collision callback: whether the pair collides, after asking the listeners.
  bool beginContact(PhysicsBody* a, PhysicsBody* b, const Vec2& point);

  struct Pending {
    enum Op { Add, Remove, Refresh } op;
    RefPtr<PhysicsBody> body;
  };
  struct Listener {
    RefPtr<EventListenerPhysicsContact> listener;
    RefPtr<Node> owner;
  };

  cpSpace* space_ = nullptr;
  Vec2 gravity_{0.0f, -98.0f};
  float speed_ = 1.0f;
  int subSteps_ = 1;
  bool debugDraw_ = false;
  bool stepping_ = false;
  std::vector<RefPtr<PhysicsBody>> bodies_;
  std::vector<Pending> pending_;
  std::vector<Listener> listeners_;
};

// A scene with a physics world that steps in the scene's frame-system slot.
class PhysicsScene : public Scene {
 public:
  static PhysicsScene* create();
  PhysicsWorld* getPhysicsWorld() const { return world_.get(); }

  // Draws the scene, then the outlines of the bodies over it while debug drawing is on.
  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
             const Color3B& parentColor) override;

 protected:
  PhysicsScene();
  ~PhysicsScene() override;

 private:
  RefPtr<PhysicsWorld> world_;
};

}  // namespace engine
