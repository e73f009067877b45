#include "engine/physics/physics_body.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Chipmunk wants a positive mass; a body whose shapes weigh nothing gets this.
constexpr float kFallbackMass = 1.0f;

}  // namespace

// Chipmunk calls this for a body in place of its own velocity update. Gravity is swapped for zero
// when switched off, while damping and applied forces still act.
void PhysicsInternal::velocityUpdate(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
  auto* self = static_cast<PhysicsBody*>(cpBodyGetUserData(body));
  cpBodyUpdateVelocity(body, self->gravityEnabled_ ? gravity : cpvzero, damping, dt);
  self->clampVelocity();
}

void PhysicsInternal::positionUpdate(cpBody* body, cpFloat dt) {
  // Impulses from the solver and from game code land between the velocity update and this one:
  // clamp again so the limit holds for the motion itself.
  auto* self = static_cast<PhysicsBody*>(cpBodyGetUserData(body));
  if (self->velocityLimit_ > 0.0f) self->clampVelocity();
  // Chipmunk's own update, less the sine and cosine of an angle that did not change (most bodies
  // never turn): the turn is the one already in the transform, so the result is bit for bit the
  // same.
  const cpFloat angle = body->a + (body->w + body->w_bias) * dt;
  if (angle != body->a || std::signbit(angle) != std::signbit(body->a)) {
    cpBodyUpdatePosition(body, dt);
    return;
  }
  const cpVect p = body->p = cpvadd(body->p, cpvmult(cpvadd(body->v, body->v_bias), dt));
  const cpVect rot = cpv(body->transform.a, body->transform.b);
  const cpVect c = body->cog;
  body->transform = cpTransformNewTranspose(rot.x, -rot.y, p.x - (c.x * rot.x - c.y * rot.y), rot.y,
                                            rot.x, p.y - (c.x * rot.y + c.y * rot.x));
  body->v_bias = cpvzero;
  body->w_bias = 0.0;
}

PhysicsBody::PhysicsBody() {
  body_ = cpBodyNew(kFallbackMass, INFINITY);
  cpBodySetUserData(body_, this);
  cpBodySetPositionUpdateFunc(body_, PhysicsInternal::positionUpdate);
}

// Chipmunk's own velocity update serves a body that falls and has no speed limit.
void PhysicsBody::updateVelocityFunc() {
  cpBodySetVelocityUpdateFunc(body_, gravityEnabled_ && velocityLimit_ <= 0.0f
                                         ? cpBodyUpdateVelocity
                                         : PhysicsInternal::velocityUpdate);
}

void PhysicsBody::setVelocityLimit(float limit) {
  velocityLimit_ = limit;
  updateVelocityFunc();
}

void PhysicsBody::setGravityEnable(bool on) {
  gravityEnabled_ = on;
  updateVelocityFunc();
}

PhysicsBody::~PhysicsBody() {
  // A world still holding us would hold a reference, so by now we are out of every space.
  for (Shape& s : shapes_) cpShapeFree(s.shape);
  cpBodyFree(body_);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material,
                                    const Vec2& offset) {
  auto* body = new PhysicsBody();
  Vec2 half(size.width * 0.5f, size.height * 0.5f);
  // A 40 x 20 box with offset (5, 0) spans (-15, -10) to (25, 10) and has area 800; at density 0.1
  // its mass is 80.
  Vec2 lo = offset - half, hi = offset + half;
  cpShape* shape = cpBoxShapeNew2(body->body_, cpBBNew(lo.x, lo.y, hi.x, hi.y), 0.0);
  body->addShape(Shape{Shape::Box, shape, size.width * size.height, lo, hi}, material);
  body->autorelease();
  return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material,
                                       const Vec2& offset) {
  auto* body = new PhysicsBody();
  cpShape* shape = cpCircleShapeNew(body->body_, radius, toCp(offset));
  float area = static_cast<float>(kPi) * radius * radius;
  // The last two fields hold the centre and, in x, the radius; updateMass and collectOutlines read
  // them that way.
  body->addShape(Shape{Shape::Circle, shape, area, offset, Vec2(radius, 0.0f)}, material);
  body->autorelease();
  return body;
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material,
                                        float border, const Vec2& offset) {
  auto* body = new PhysicsBody();
  Vec2 half(size.width * 0.5f, size.height * 0.5f);
  Vec2 corners[4] = {offset + Vec2(-half.x, -half.y), offset + Vec2(half.x, -half.y),
                     offset + Vec2(half.x, half.y), offset + Vec2(-half.x, half.y)};
  // Corners run round the box and the index wraps, so the fourth wall joins corner 3 to corner 0.
  // Half the border is the segment's radius: the wall reaches that far to both sides of the line.
  for (int i = 0; i < 4; ++i) {
    Vec2 a = corners[i], b = corners[(i + 1) % 4];
    cpShape* shape = cpSegmentShapeNew(body->body_, toCp(a), toCp(b), border * 0.5f);
    body->addShape(Shape{Shape::Segment, shape, 0.0f, a, b}, material);
  }
  body->setDynamic(false);
  body->autorelease();
  return body;
}

// Density is kept once per body, so the last shape added sets it for them all. The shape must be
// in the list before the two updates, which work from the list.
void PhysicsBody::addShape(Shape shape, const PhysicsMaterial& material) {
  cpShapeSetElasticity(shape.shape, material.restitution);
  cpShapeSetFriction(shape.shape, material.friction);
  cpShapeSetUserData(shape.shape, this);
  density_ = material.density;
  shapes_.push_back(shape);
  updateFilter();
  updateMass();
}

void PhysicsBody::setCategoryBitmask(int bits) {
  category_ = bits;
  updateFilter();
}

void PhysicsBody::setContactTestBitmask(int bits) {
  contactTest_ = bits;
  updateFilter();
}

void PhysicsBody::setCollisionBitmask(int bits) {
  collision_ = bits;
  updateFilter();
}

void PhysicsBody::updateFilter() {
  // Chipmunk's filter only drops pairs that can neither collide nor report (monsters among
  // themselves, meteors among themselves), which spares their narrow phase; the exact rules are
  // applied in the collision callback, since a pair that only reports must still meet.
  auto bits = [](int v) { return static_cast<cpBitmask>(static_cast<unsigned>(v)); };
  // The mask joins both rules: collision 1 and contact test 4 give 5, so a pair that only reports
  // still reaches the callback. The cast to unsigned turns the default -1 into a mask with every
  // bit set.
  cpShapeFilter filter =
      cpShapeFilterNew(CP_NO_GROUP, bits(category_), bits(collision_ | contactTest_));
  for (Shape& s : shapes_) cpShapeSetFilter(s.shape, filter);
}

float PhysicsBody::getMass() const {
  if (massOverride_ > 0.0f) return massOverride_;
  float mass = 0.0f;
  for (const Shape& s : shapes_) mass += s.area * density_;
  // Walls have no area and a density may be zero; the fallback keeps the mass positive.
  return mass > 0.0f ? mass : kFallbackMass;
}

void PhysicsBody::setMass(float mass) {
  // Zero, negative, infinite and NaN values all end up as 0, which getMass reads as "no override".
  massOverride_ = mass > 0.0f && std::isfinite(mass) ? mass : 0.0f;
  updateMass();
}

void PhysicsBody::setRotationEnable(bool on) {
  rotationEnabled_ = on;
  updateMass();
}

// Must run after any change to the shapes, the mass override, the rotation flag or a switch to
// dynamic, because Chipmunk keeps its own copy of mass and moment.
void PhysicsBody::updateMass() {
  if (!dynamic_) return;  // static bodies have no mass to speak of
  float mass = getMass();
  // An infinite moment means that no torque or off-centre hit can turn the body.
  double moment = INFINITY;
  if (rotationEnabled_) {
    float total = 0.0f;
    for (const Shape& s : shapes_) total += s.area;
    moment = 0.0;
    for (const Shape& s : shapes_) {
      // The mass is shared out by area, so an override is spread in the same proportions as the
      // density would give. A single 40 x 20 box of mass 80 gets 80 * (1600 + 400) / 12, about
      // 13333.
      double share = total > 0.0f ? mass * (s.area / total) : 0.0;
      if (s.kind == Shape::Box)
        moment += cpMomentForBox2(share, cpBBNew(s.a.x, s.a.y, s.b.x, s.b.y));
      if (s.kind == Shape::Circle) moment += cpMomentForCircle(share, 0.0, s.b.x, toCp(s.a));
    }
    // Catches a body made of segments only, whose sum stays 0, and a NaN, which fails the
    // comparison too.
    if (!(moment > 0.0)) moment = INFINITY;
  }
  cpBodySetMass(body_, mass);
  cpBodySetMoment(body_, moment);
}

void PhysicsBody::setDynamic(bool dynamic) {
  if (dynamic == dynamic_) return;
  dynamic_ = dynamic;
  if (world_ && world_->isStepping()) {
    world_->refreshBody(this);  // Chipmunk can't change a body's type inside a step
    return;
  }
  // Chipmunk resets the mass and moment when a body turns dynamic, so updateMass has to come after
  // the type change.
  cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
  if (dynamic) updateMass();
}

void PhysicsBody::clampVelocity() {
  if (velocityLimit_ <= 0.0f) return;
  cpVect v = cpBodyGetVelocity(body_);
  // Squares first: the limit squared is exact in a double and a rounded square root never
  // crosses it, so this clamps exactly when the length would exceed the limit, without a root
  // for the bodies that are slow enough.
  const double limit = velocityLimit_;
  if (cpvlengthsq(v) <= limit * limit) return;
  double len = cpvlength(v);
  // With a limit of 100, a velocity of (120, 160) has length 200 and is halved to (60, 80): the
  // direction stays.
  if (len > velocityLimit_) cpBodySetVelocity(body_, cpvmult(v, velocityLimit_ / len));
}

Vec2 PhysicsBody::getVelocity() const {
  return fromCp(cpBodyGetVelocity(body_));
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
  if (!dynamic_) return;
  cpBodySetVelocity(body_, toCp(velocity));
}

float PhysicsBody::getAngularVelocity() const {
  return static_cast<float>(cpBodyGetAngularVelocity(body_));
}

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
  if (!dynamic_ || !rotationEnabled_) return;
  cpBodySetAngularVelocity(body_, radiansPerSecond);
}

void PhysicsBody::applyImpulse(const Vec2& impulse) {
  applyImpulse(impulse, Vec2());
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset) {
  if (!dynamic_) return;
  // The offset is added after the centre of gravity is in world space, so it does not turn with
  // the body. A non-zero offset can also add spin.
  cpVect at = cpvadd(cpBodyLocalToWorld(body_, cpBodyGetCenterOfGravity(body_)), toCp(offset));
  cpBodyApplyImpulseAtWorldPoint(body_, toCp(impulse), at);
}

void PhysicsBody::applyForce(const Vec2& force) {
  if (!dynamic_) return;
  // Chipmunk takes this force in the body's own frame, so it turns with the body, unlike an
  // impulse. It also clears forces after each velocity update: a steady push has to be applied
  // again.
  cpBodyApplyForceAtLocalPoint(body_, toCp(force), cpBodyGetCenterOfGravity(body_));
}

void PhysicsBody::resetForces() {
  cpBodySetForce(body_, cpvzero);
  cpBodySetTorque(body_, 0.0);
}

Vec2 PhysicsBody::getPosition() const {
  return fromCp(cpBodyGetPosition(body_));
}

float PhysicsBody::getRotation() const {
  // Chipmunk angles are radians counter-clockwise, hence the sign: an angle of pi / 2 gives -90.
  return static_cast<float>(-cpBodyGetAngle(body_) * 180.0 / kPi);
}

void PhysicsBody::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Outside the running scene only the flag changes; onNodeEnter looks at it when the node comes
  // in.
  if (!node_ || !node_->isRunning()) return;
  if (enabled) {
    if (PhysicsWorld* world = PhysicsWorld::forNode(node_)) {
      syncFromNode();
      world->addBody(this);
    }
  } else if (world_) {
    world_->removeBody(this);
  }
}

void PhysicsBody::onNodeEnter(Node* node) {
  // A body on its way out (moved from a node that left inside this step) comes back in.
  if (!enabled_ || (world_ && !leaving_)) return;
  PhysicsWorld* world = PhysicsWorld::forNode(node);
  if (!world) return;
  // The body is placed before it joins the space, so it never takes part in a step at an old
  // position.
  syncFromNode();
  world->addBody(this);
}

void PhysicsBody::onNodeExit(Node*) {
  if (world_) world_->removeBody(this);
}

Vec2 PhysicsBody::nodeCentreInWorld() const {
  const Size& size = node_->getContentSize();
  return node_->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

// Adds up rotations to the root: a node at 30 inside a parent at 45 gives 75.
static float worldRotationOf(const Node* node) {
  float degrees = 0.0f;
  for (const Node* n = node; n; n = n->getParent()) degrees += n->getRotation();
  return degrees;
}

void PhysicsBody::syncFromNode() {
  if (!node_) return;
  Vec2 centre = nodeCentreInWorld();
  // An unmoved node leaves the body alone, so its more precise position is not overwritten with
  // the node's rounded floats.
  if (hasLastCentre_ && centre == lastCentre_) return;
  cpBodySetPosition(body_, toCp(centre));
  cpBodySetAngle(body_, -worldRotationOf(node_) * kPi / 180.0);
  lastCentre_ = centre;
  hasLastCentre_ = true;
  // A step does not refresh the bounds of static shapes, so a moved wall would go on colliding at
  // its old place without this. Chipmunk forbids the reindex during a step.
  if (!dynamic_ && world_ && !world_->isStepping()) {
    cpSpace* space = cpBodyGetSpace(body_);
    if (space) cpSpaceReindexShapesForBody(space, body_);
  }
}

void PhysicsBody::syncToNode() {
  if (!node_ || !dynamic_) return;
  if (rotationEnabled_) {
    float parentDegrees = node_->getParent() ? worldRotationOf(node_->getParent()) : 0.0f;
    // The parents' share is taken off: a body at 75 under a parent at 45 sets the node to 30. This
    // comes before the position, since the transform used below depends on the rotation.
    node_->setRotation(getRotation() - parentDegrees);
  }
  // Move the node so that its content centre lands on the body, whatever its anchor and scale.
  Vec2 target = getPosition();
  if (Node* parent = node_->getParent()) target = parent->convertToNodeSpace(target);
  const Size& size = node_->getContentSize();
  Vec2 current =
      node_->getNodeToParentTransform().apply(Vec2(size.width * 0.5f, size.height * 0.5f));
  // Shifting by the difference avoids working out the anchor: with the centre at x = 90 and the
  // target at 100, the node moves by 10.
  node_->setPosition(node_->getPosition() + (target - current));
  // Read back from the node rather than taken from the body: rounding could make the two differ,
  // and the next syncFromNode would then mistake that for a move by game code.
  lastCentre_ = nodeCentreInWorld();
  hasLastCentre_ = true;
}

void PhysicsBody::collectOutlines(std::vector<std::vector<Vec2>>& out) const {
  for (const Shape& s : shapes_) {
    std::vector<Vec2> points;
    if (s.kind == Shape::Box) {
      int n = cpPolyShapeGetCount(s.shape);
      for (int i = 0; i < n; ++i)
        points.push_back(fromCp(cpBodyLocalToWorld(body_, cpPolyShapeGetVert(s.shape, i))));
    } else if (s.kind == Shape::Circle) {
      constexpr int kSegments = 16;
      for (int i = 0; i < kSegments; ++i) {
        double t = 2.0 * kPi * i / kSegments;
        // The points are built in the body's frame around the shape's offset, then turned and
        // moved with the body.
        cpVect local = cpv(s.a.x + s.b.x * std::cos(t), s.a.y + s.b.x * std::sin(t));
        points.push_back(fromCp(cpBodyLocalToWorld(body_, local)));
      }
    } else {
      // Two points mark an open segment; PhysicsScene::visit relies on that count to draw a single
      // line.
      points.push_back(fromCp(cpBodyLocalToWorld(body_, toCp(s.a))));
      points.push_back(fromCp(cpBodyLocalToWorld(body_, toCp(s.b))));
    }
    out.push_back(std::move(points));
  }
}

// ---- the node's side -------------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
  auto* old = static_cast<PhysicsBody*>(physicsAttachment_.get());
  if (old == body) return;
  RefPtr<PhysicsBody> keep(body);  // may be held only by its previous node
  // A body has one node at a time, so the previous one lets go first. That nested call drops its
  // reference, which is why keep is taken before it.
  if (body && body->node_ && body->node_ != this) body->node_->setPhysicsBody(nullptr);
  if (old) {
    // Leaves the world while the body still knows its node; inside a step the world only marks it
    // and finishes later.
    if (old->world_) old->world_->removeBody(old);
    old->node_ = nullptr;
    old->hasLastCentre_ = false;
  }
  physicsAttachment_ = body;
  if (!body) return;
  body->node_ = this;
  body->hasLastCentre_ = false;
  // On a node that is not running yet, the body waits for the node to enter.
  if (running_) body->onNodeEnter(this);
}

PhysicsBody* Node::getPhysicsBody() const {
  return static_cast<PhysicsBody*>(physicsAttachment_.get());
}

}  // namespace engine
