#pragma once
// One finger (or the mouse) from press to release, in design coordinates.
#include "engine/base/ref.h"
#include "engine/base/vec2.h"

namespace engine {

class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location)
      : id_(id), location_(location), previous_(location), start_(location) {}

  int getId() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  void moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

}  // namespace engine
