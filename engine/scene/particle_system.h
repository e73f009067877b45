#pragma once
// Point particles in gravity mode, read from a particle property list with the keys
// "duration", "maxParticles", "emissionRate", "particleLifespan"(+"Variance"),
// "speed"(+"Variance"), "angle"(+"Variance"), "gravityx", "gravityy",
// "startColorRed/Green/Blue/Alpha"(+"Variance"), "finishColorRed/Green/Blue/Alpha"(+"Variance"),
// "startParticleSize"(+"Variance"), "finishParticleSize"(+"Variance"),
// "sourcePositionVariancex/y" and "textureFileName".
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/value.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  enum class PositionType { FREE, RELATIVE, GROUPED };
  static constexpr float kDurationInfinity = -1.0f;

  // A missing or bad file is logged (naming it) and gives an inactive system that draws nothing
  // and, when set to remove itself, goes at once.
  static ParticleSystem* create(const std::string& plistFile);
  // From parsed values; `name` is used in messages and to find the texture beside it.
  static ParticleSystem* createWithValueMap(const ValueMap& values, const std::string& name,
                                            std::string& error);

  // Starts emitting again from the beginning (elapsed time 0, no particles).
  void resetSystem();
  // Stops emitting; live particles run out.
  void stopSystem();
  bool isActive() const { return active_; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setPositionType(PositionType t) { positionType_ = t; }
  PositionType getPositionType() const { return positionType_; }
  void setDuration(float d) { file_.duration = d; }
  float getDuration() const { return file_.duration; }
  int getTotalParticles() const { return file_.maxParticles; }
  void setTotalParticles(int n) { file_.maxParticles = n; }
  float getEmissionRate() const { return file_.emissionRate; }
  void setEmissionRate(float r) { file_.emissionRate = r; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  void setBlendAdditive(bool on) { file_.additive = on; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  ParticleSystem();

 private:
  struct Particle {
    Vec2 pos;    // FREE: world space; otherwise node space
    Vec2 start;  // FREE: the node's world position at emission
    Vec2 velocity;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float life = 0;
  };
  bool init(const ValueMap& values, const std::string& name, std::string& error);
  // What init() takes from a file, kept per file: effects are made on every tap and hit.
  struct Settings {
    std::string textureName;  // as found beside the file or in the search paths
    float duration = kDurationInfinity;
    int maxParticles = 0;
    float emissionRate = 0;
    float life = 0, lifeVar = 0;
    float speed = 0, speedVar = 0;
    float angle = 0, angleVar = 0;
    Vec2 gravity;
    Vec2 sourceVar;
    Color4F startColor, startColorVar, endColor, endColorVar;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    bool additive = false;
  };
  // The state init() leaves after reading the file `settings` came from.
  void apply(const Settings& settings);
  // `unseen`: a run that draws nothing, where a particle is only its lifetime.
  void emit(bool unseen);
  float rand11() { return dist_(rng_); }
  // Every system starts from the same state: a copy is cheaper than seeding anew.
  static const std::mt19937& seededGenerator();

  std::vector<Particle> particles_;
  std::shared_ptr<Texture> texture_;
  bool active_ = false;
  bool autoRemove_ = false;
  bool valid_ = false;
  PositionType positionType_ = PositionType::FREE;
  float elapsed_ = 0, emitCounter_ = 0;

  Settings file_;

  // Effects draw their own numbers so the game's random sequence does not depend on them.
  std::mt19937 rng_ = seededGenerator();
  std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
};

}  // namespace engine
