/*
 * Runs the Chipmunk space of a physics scene and turns its collision callbacks into listener
 * calls. Each frame the scene's frame system calls update, which copies moved nodes to their
 * bodies, runs the sub-steps and copies the results back to the nodes. The space can't change
 * during a step, so what listeners ask for goes into pending_ and is applied after each sub-step.
 * The world_ and leaving_ fields of a body record the latest request at once, which lets the flush
 * skip entries that a later request has overruled. The scene also draws the outlines for
 * debugging.
 */
#include "engine/physics/physics_world.h"

#include <chipmunk/chipmunk.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/physics/physics_internal.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

// ---- contacts ---------------------------------------------------------------------------------

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
  auto* listener = new EventListenerPhysicsContact();
  listener->autorelease();
  return listener;
}

// Chipmunk calls this when two shapes start touching, after their filters have let the pair
// through. The shapes carry their PhysicsBody and the handler carries the world.
cpBool PhysicsInternal::begin(cpArbiter* arb, cpSpace* space, cpDataPointer data) {
  CP_ARBITER_GET_SHAPES(arb, shapeA, shapeB);
  auto* a = static_cast<PhysicsBody*>(cpShapeGetUserData(shapeA));
  auto* b = static_cast<PhysicsBody*>(cpShapeGetUserData(shapeB));
  auto* world = static_cast<PhysicsWorld*>(data);
  Vec2 point;
  if (cpArbiterGetCount(arb) > 0) point = fromCp(cpArbiterGetPointA(arb, 0));
  // Returning false makes Chipmunk ignore the pair until the shapes separate.
  return world->beginContact(a, b, point) ? cpTrue : cpFalse;
}

bool PhysicsWorld::beginContact(PhysicsBody* a, PhysicsBody* b, const Vec2& point) {
  // Bodies on their way out take part in nothing more.
  if (a->leaving_ || b->leaving_) return false;
  // Decided before the listeners run, so masks they change do not alter the outcome of this touch.
  bool collide = a->collidesWith(*b);
  if (!a->reportsContactWith(*b)) return collide;

  // Keep everything the listeners may drop alive until the call is over.
  RefPtr<PhysicsBody> holdA(a), holdB(b);
  RefPtr<Node> nodeA(a->node_), nodeB(b->node_);
  PhysicsContact contact(a, b, a->node_, b->node_, point);
  bool proceed = true;
  // Listeners may add or remove others during the call, so the loop walks a copy. One removed
  // meanwhile is skipped by the check below; one added meanwhile first hears of a later contact.
  std::vector<Listener> listeners = listeners_;
  for (Listener& l : listeners) {
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& cur) { return cur.listener == l.listener; });
    if (!stillThere || !l.listener->onContactBegin) continue;
    // The owner is looked at only after the listener proved to be still registered. Listeners
    // without an owner are not tied to a node's state.
    if (l.owner && (!l.owner->isRunning() || l.owner->isPaused())) continue;
    // One refusal is enough to let the pair pass through, but the remaining listeners are still
    // told.
    if (!l.listener->onContactBegin(contact)) proceed = false;
  }
  // A pair that only reports never pushes the bodies apart.
  return collide && proceed && !a->leaving_ && !b->leaving_;
}

// ---- the world --------------------------------------------------------------------------------

namespace {

// A debug build of the physics library prints a banner on standard output when its first space is
// made; standard output belongs to the program, so that one creation writes to /dev/null.
cpSpace* newSpace() {
  static bool bannerDone = false;
  if (bannerDone) return cpSpaceNew();
  bannerDone = true;
  // Text the program has already buffered must go out before the descriptor is switched, or it
  // would be lost in /dev/null.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // If a descriptor can't be had, the space matters more than a quiet output: it is made without
  // the redirection.
  if (saved < 0 || sink < 0 || dup2(sink, STDOUT_FILENO) < 0) {
    if (saved >= 0) close(saved);
    if (sink >= 0) close(sink);
    return cpSpaceNew();
  }
  close(sink);
  cpSpace* space = cpSpaceNew();
  // Pushes the buffered banner into /dev/null; left in the buffer, it would appear once the real
  // output is back.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return space;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  space_ = newSpace();
  cpSpaceSetGravity(space_, toCp(gravity_));
  // The default handler serves pairs without a handler of their own, so begin sees every pair that
  // passes the filters.
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
  handler->beginFunc = PhysicsInternal::begin;
  handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies can outlive the world on their nodes, so they are taken out of the space before it is
  // freed.
  detachAll();
  cpSpaceFree(space_);
}

// Climbs to the root of the tree. The result is null for a null node or when the root is not a
// PhysicsScene.
PhysicsWorld* PhysicsWorld::forNode(const Node* node) {
  const Node* root = node;
  while (root && root->getParent()) root = root->getParent();
  auto* scene = dynamic_cast<const PhysicsScene*>(root);
  return scene ? scene->getPhysicsWorld() : nullptr;
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
  gravity_ = gravity;
  cpSpaceSetGravity(space_, toCp(gravity));
}

void PhysicsWorld::update(float dt) {
  if (dt <= 0.0f || speed_ <= 0.0f) return;
  // A listener may drop the scene and with it the last other reference to this world.
  RefPtr<PhysicsWorld> hold(this);
  // Game code may have moved nodes since the last frame: bodies follow.
  for (auto& body : bodies_)
    if (!body->leaving_) body->syncFromNode();
  // The frame time is capped first, so a long stall does not turn into one huge step. A frame of
  // 0.02 s below the cap, at speed 1 with 2 sub-steps, gives steps of 0.01 s.
  double step = static_cast<double>(std::min(dt, kMaxFrameSeconds)) * speed_ / subSteps_;
  for (int i = 0; i < subSteps_; ++i) {
    stepping_ = true;
    cpSpaceStep(space_, step);
    stepping_ = false;
    // Flushing here rather than after the loop means the next sub-step already runs without the
    // removed bodies.
    flushPending();
  }
  // Walks a copy, so the loop stays valid if bodies_ changes while nodes are moved; the test below
  // skips bodies that have left.
  std::vector<RefPtr<PhysicsBody>> bodies = bodies_;
  for (auto& body : bodies)
    if (body->world_ == this && !body->leaving_) body->syncToNode();
}

void PhysicsWorld::addBody(PhysicsBody* body) {
  if (body->world_ == this && !body->leaving_) return;
  if (body->world_ && body->world_ != this) body->world_->removeBody(body);
  // Also cancels a removal still waiting in the queue.
  body->leaving_ = false;
  if (stepping_) {
    // Set now although the body is not in the space yet, so that a removeBody later in the same
    // step recognises it.
    body->world_ = this;
    pending_.push_back(Pending{Pending::Add, body});
    return;
  }
  insertNow(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
  if (body->world_ != this || body->leaving_) return;
  if (stepping_) {
    // Until the flush the body stays in the space, but beginContact and getBody already treat it
    // as gone.
    body->leaving_ = true;
    pending_.push_back(Pending{Pending::Remove, body});
    return;
  }
  eraseNow(body);
}

void PhysicsWorld::refreshBody(PhysicsBody* body) {
  // Only the body is queued, not the wanted type: the flush reads dynamic_ as it stands then, so
  // repeated changes end in the last one.
  pending_.push_back(Pending{Pending::Refresh, body});
}

void PhysicsWorld::flushPending() {
  // Operations queued by contact listeners, in order; later ones may add more.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // A copy, because an entry added during the loop may reallocate the vector.
    Pending p = pending_[i];
    PhysicsBody* body = p.body.get();
    // The body's state decides whether an entry still counts. After a remove and an add in one
    // step the queue holds both, but leaving_ is false again: the removal is skipped and insertNow
    // finds the body still in the space.
    switch (p.op) {
      case Pending::Add:
        if (body->world_ == this && !body->leaving_) insertNow(body);
        break;
      case Pending::Remove:
        if (body->world_ == this && body->leaving_) eraseNow(body);
        break;
      case Pending::Refresh:
        cpBodySetType(body->body_, body->dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
        if (body->dynamic_) body->updateMass();
        break;
    }
  }
  pending_.clear();
}

void PhysicsWorld::insertNow(PhysicsBody* body) {
  body->world_ = this;
  body->leaving_ = false;
  if (cpBodyGetSpace(body->body_) == space_) return;  // queued twice
  if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
  // The type comes before the insertion because Chipmunk files bodies and shapes as static or
  // moving when they are added. A type changed during a step may not have reached Chipmunk yet.
  cpBodySetType(body->body_, body->dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
  if (body->dynamic_) body->updateMass();
  cpSpaceAddBody(space_, body->body_);
  for (auto& s : body->shapes_) cpSpaceAddShape(space_, s.shape);
}

void PhysicsWorld::eraseNow(PhysicsBody* body) {
  // The erase at the end may drop the last reference while the body is still in use here.
  RefPtr<PhysicsBody> keep(body);
  // A body whose addition was still queued never reached the space and only needs its fields
  // reset.
  if (cpBodyGetSpace(body->body_) == space_) {
    for (auto& s : body->shapes_) cpSpaceRemoveShape(space_, s.shape);
    cpSpaceRemoveBody(space_, body->body_);
  }
  body->world_ = nullptr;
  body->leaving_ = false;
  // Forces a fresh copy from the node the next time the body comes in.
  body->hasLastCentre_ = false;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void PhysicsWorld::detachAll() {
  pending_.clear();
  // eraseNow edits bodies_, so the loop needs its own copy.
  std::vector<RefPtr<PhysicsBody>> bodies = bodies_;
  for (auto& body : bodies) eraseNow(body.get());
  listeners_.clear();
}

void PhysicsWorld::addContactListener(EventListenerPhysicsContact* listener, Node* owner) {
  if (!listener) return;
  // Adding a listener again replaces its entry: it is never called twice for one contact, takes
  // the new owner and moves to the end of the order.
  removeContactListener(listener);
  listeners_.push_back(Listener{listener, owner});
}

void PhysicsWorld::removeContactListener(EventListenerPhysicsContact* listener) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& l) { return l.listener == listener; }),
                   listeners_.end());
}

void PhysicsWorld::removeContactListenersOf(Node* owner) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& l) { return l.owner == owner; }),
                   listeners_.end());
}

PhysicsBody* PhysicsWorld::getBody(const std::string& name) const {
  // Names need not be unique: the first match in order of entry wins. A body queued for adding is
  // not found until the flush.
  for (auto& body : bodies_)
    if (body->getName() == name && !body->leaving_) return body.get();
  return nullptr;
}

std::vector<std::vector<Vec2>> PhysicsWorld::debugOutlines() const {
  std::vector<std::vector<Vec2>> out;
  for (auto& body : bodies_) body->collectOutlines(out);
  return out;
}

// ---- the scene --------------------------------------------------------------------------------

PhysicsScene* PhysicsScene::create() {
  auto* scene = new PhysicsScene();
  scene->autorelease();
  return scene;
}

PhysicsScene::PhysicsScene() {
  auto* world = new PhysicsWorld();
  world_ = world;
  world->release();  // world_ holds the only reference
  PhysicsWorld* raw = world;
  // The plain pointer adds no reference: world_ in the scene is what keeps the world alive for it.
  addFrameSystem("physics", [raw](float dt) { raw->update(dt); });
}

void PhysicsScene::visit(Renderer& renderer, const AffineTransform& parentTransform,
                         uint8_t parentOpacity, const Color3B& parentColor) {
  // The scene is drawn first so that the outlines lie on top of it.
  Scene::visit(renderer, parentTransform, parentOpacity, parentColor);
  if (!world_->getDebugDraw() || !isVisible()) return;
  // Outlines are in world space: only the transform above the scene applies.
  constexpr float kHalfWidth = 1.0f;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  auto line = [&](Vec2 a, Vec2 b) {
    a = parentTransform.apply(a);
    b = parentTransform.apply(b);
    Vec2 d = b - a;
    float len = d.length();
    // A line without length has no direction, and the division below would fail.
    if (len <= 0.0f) return;
    // The normal scaled to half the width: from (0, 0) to (10, 0) it is (0, 1), so the quad
    // reaches from y = -1 to 1.
    Vec2 n(-d.y / len * kHalfWidth, d.x / len * kHalfWidth);
    int base = static_cast<int>(vertices.size());
    for (const Vec2& p : {a - n, b - n, b + n, a + n}) {
      RenderVertex v;
      v.x = p.x;
      v.y = p.y;
      v.r = 255;
      v.g = 40;
      v.b = 40;
      v.a = 220;
      vertices.push_back(v);
    }
    // Two triangles per quad share the diagonal from corner 0 to corner 2; base shifts them past
    // the vertices of earlier lines.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  };
  for (const auto& outline : world_->debugOutlines()) {
    // Walls come as two points; closing them like a polygon would draw the same line twice.
    if (outline.size() == 2) {
      line(outline[0], outline[1]);
      continue;
    }
    for (size_t i = 0; i < outline.size(); ++i) line(outline[i], outline[(i + 1) % outline.size()]);
  }
  // All lines go out in one draw call, and none is made when there is nothing to show.
  if (!indices.empty())
    renderer.drawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()), BlendMode::Alpha);
}

PhysicsScene::~PhysicsScene() {
  // The children (and their bodies) go after us: take every body out of the space first.
  world_->detachAll();
}

}  // namespace engine
