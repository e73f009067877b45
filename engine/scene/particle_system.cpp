#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// Room made up front for the particles of a small effect.
constexpr int kReservedParticles = 256;

// A number from the map: absent keys give `fallback`; keys that hold no number are an error.
bool number(const ValueMap& m, const char* key, float& out, float fallback, std::string& bad) {
  auto it = m.find(key);
  if (it == m.end()) {
    out = fallback;
    return true;
  }
  const Value& v = it->second;
  switch (v.getType()) {
    case Value::Type::Int:
    case Value::Type::Double:
    case Value::Type::Bool:
      out = v.asFloat();
      return true;
    case Value::Type::String: {
      const std::string s = v.asString();
      char* end = nullptr;
      out = std::strtof(s.c_str(), &end);
      if (!s.empty() && end && *end == '\0') return true;
      break;
    }
    default:
      break;
  }
  bad = key;
  return false;
}

}  // namespace

const std::mt19937& ParticleSystem::seededGenerator() {
  static const std::mt19937 seeded(12345);
  return seeded;
}

ParticleSystem::ParticleSystem() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

struct ParticleSystem::Settings {
  float duration;
  int maxParticles;
  float emissionRate, life, lifeVar, speed, speedVar, angle, angleVar;
  Vec2 gravity, sourceVar;
  Color4F startColor, startColorVar, endColor, endColorVar;
  float startSize, startSizeVar, endSize, endSizeVar;
  bool additive;
  std::string textureName;
};

ParticleSystem::Settings ParticleSystem::settings() const {
  return Settings{duration_,   maxParticles_, emissionRate_,  life_,       lifeVar_,
                  speed_,      speedVar_,     angle_,         angleVar_,   gravity_,
                  sourceVar_,  startColor_,   startColorVar_, endColor_,   endColorVar_,
                  startSize_,  startSizeVar_, endSize_,       endSizeVar_, additive_,
                  textureName_};
}

// The state init() leaves after reading the file the settings came from.
void ParticleSystem::apply(const Settings& s) {
  duration_ = s.duration;
  maxParticles_ = s.maxParticles;
  emissionRate_ = s.emissionRate;
  life_ = s.life;
  lifeVar_ = s.lifeVar;
  speed_ = s.speed;
  speedVar_ = s.speedVar;
  angle_ = s.angle;
  angleVar_ = s.angleVar;
  gravity_ = s.gravity;
  sourceVar_ = s.sourceVar;
  startColor_ = s.startColor;
  startColorVar_ = s.startColorVar;
  endColor_ = s.endColor;
  endColorVar_ = s.endColorVar;
  startSize_ = s.startSize;
  startSizeVar_ = s.startSizeVar;
  endSize_ = s.endSize;
  endSizeVar_ = s.endSizeVar;
  additive_ = s.additive;
  textureName_ = s.textureName;
  particles_.reserve(static_cast<size_t>(std::min(maxParticles_, kReservedParticles)));
  if (!textureName_.empty()) texture_ = TextureCache::getInstance()->addImage(textureName_);
  valid_ = true;
  active_ = true;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  auto* p = new ParticleSystem();
  p->autorelease();
  FileUtils* files = Director::getInstance()->getFileUtils();
  // A file is looked up, read and parsed once for the search paths it was found in.
  static std::unordered_map<std::string, Settings> parsed;
  std::string key = plistFile;
  for (const auto& dir : files->getSearchPaths()) key += '\n' + dir;
  std::string error;
  if (auto cached = parsed.find(key); cached != parsed.end()) {
    p->apply(cached->second);
  } else {
    Value root;
    if (!files->isFileExist(plistFile)) {
      error = "missing particle file " + plistFile;
    } else if (!plist::parse(files->getStringFromFile(plistFile), root, error)) {
      error = "bad particle file " + plistFile + ": " + error;
    } else if (root.getType() != Value::Type::Map) {
      error = "bad particle file " + plistFile + ": not a dictionary";
    } else if (p->init(root.asValueMap(), plistFile, error)) {
      parsed.emplace(key, p->settings());
    }
  }
  if (!error.empty()) logOnce("particle:" + plistFile, "%s", error.c_str());
  return p;
}

ParticleSystem* ParticleSystem::createWithValueMap(const ValueMap& values, const std::string& name,
                                                   std::string& error) {
  auto* p = new ParticleSystem();
  p->autorelease();
  p->init(values, name, error);
  return p;
}

bool ParticleSystem::init(const ValueMap& m, const std::string& name, std::string& error) {
  error.clear();
  std::string bad;
  float maxParticles = 0;
  float sr, sg, sb, sa, er, eg, eb, ea;
  float srv, sgv, sbv, sav, erv, egv, ebv, eav;
  bool ok = number(m, "duration", duration_, kDurationInfinity, bad) &&
            number(m, "maxParticles", maxParticles, 0, bad) &&
            number(m, "emissionRate", emissionRate_, -1, bad) &&
            number(m, "particleLifespan", life_, 0, bad) &&
            number(m, "particleLifespanVariance", lifeVar_, 0, bad) &&
            number(m, "speed", speed_, 0, bad) && number(m, "speedVariance", speedVar_, 0, bad) &&
            number(m, "angle", angle_, 0, bad) && number(m, "angleVariance", angleVar_, 0, bad) &&
            number(m, "gravityx", gravity_.x, 0, bad) &&
            number(m, "gravityy", gravity_.y, 0, bad) &&
            number(m, "sourcePositionVariancex", sourceVar_.x, 0, bad) &&
            number(m, "sourcePositionVariancey", sourceVar_.y, 0, bad) &&
            number(m, "startColorRed", sr, 1, bad) && number(m, "startColorGreen", sg, 1, bad) &&
            number(m, "startColorBlue", sb, 1, bad) && number(m, "startColorAlpha", sa, 1, bad) &&
            number(m, "startColorVarianceRed", srv, 0, bad) &&
            number(m, "startColorVarianceGreen", sgv, 0, bad) &&
            number(m, "startColorVarianceBlue", sbv, 0, bad) &&
            number(m, "startColorVarianceAlpha", sav, 0, bad) &&
            number(m, "finishColorRed", er, 1, bad) && number(m, "finishColorGreen", eg, 1, bad) &&
            number(m, "finishColorBlue", eb, 1, bad) && number(m, "finishColorAlpha", ea, 0, bad) &&
            number(m, "finishColorVarianceRed", erv, 0, bad) &&
            number(m, "finishColorVarianceGreen", egv, 0, bad) &&
            number(m, "finishColorVarianceBlue", ebv, 0, bad) &&
            number(m, "finishColorVarianceAlpha", eav, 0, bad) &&
            number(m, "startParticleSize", startSize_, 0, bad) &&
            number(m, "startParticleSizeVariance", startSizeVar_, 0, bad) &&
            number(m, "finishParticleSize", endSize_, -1, bad) &&
            number(m, "finishParticleSizeVariance", endSizeVar_, 0, bad);
  if (!ok) {
    error = "bad particle file " + name + ": \"" + bad + "\" is not a number";
    return false;
  }
  if (maxParticles <= 0 || maxParticles > 100000) {
    error = "bad particle file " + name + ": \"maxParticles\" must be between 1 and 100000";
    return false;
  }
  maxParticles_ = static_cast<int>(maxParticles);
  particles_.reserve(static_cast<size_t>(std::min(maxParticles_, kReservedParticles)));
  if (life_ < 0) life_ = 0;
  // Without a rate, emit the whole budget over one lifetime.
  if (emissionRate_ < 0) emissionRate_ = life_ > 0 ? maxParticles_ / life_ : 0;
  startColor_ = Color4F(sr, sg, sb, sa);
  startColorVar_ = Color4F(srv, sgv, sbv, sav);
  endColor_ = Color4F(er, eg, eb, ea);
  endColorVar_ = Color4F(erv, egv, ebv, eav);
  float dst = 0;
  if (number(m, "blendFuncDestination", dst, 771, bad)) additive_ = static_cast<int>(dst) == 1;
  auto tex = m.find("textureFileName");
  if (tex != m.end() && !tex->second.asString().empty()) {
    std::string file = tex->second.asString();
    size_t slash = name.find_last_of('/');
    std::string beside = slash == std::string::npos ? file : name.substr(0, slash + 1) + file;
    FileUtils* files = Director::getInstance()->getFileUtils();
    textureName_ = files->isFileExist(beside) ? beside : file;
  }
  if (!textureName_.empty()) texture_ = TextureCache::getInstance()->addImage(textureName_);
  valid_ = true;
  active_ = true;
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::resetSystem() {
  if (!valid_) return;
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::emit() {
  Particle p;
  p.life = std::max(0.0f, life_ + lifeVar_ * rand11());
  Vec2 offset(sourceVar_.x * rand11(), sourceVar_.y * rand11());
  if (positionType_ == PositionType::FREE) {
    const AffineTransform world = getNodeToWorldTransform();
    p.start = world.apply(Vec2::ZERO);
    p.pos = world.apply(offset);
  } else {
    p.pos = offset;
  }
  auto channel = [&](float base, float var) {
    return std::clamp(base + var * rand11(), 0.0f, 1.0f);
  };
  Color4F start(channel(startColor_.r, startColorVar_.r), channel(startColor_.g, startColorVar_.g),
                channel(startColor_.b, startColorVar_.b), channel(startColor_.a, startColorVar_.a));
  Color4F end(channel(endColor_.r, endColorVar_.r), channel(endColor_.g, endColorVar_.g),
              channel(endColor_.b, endColorVar_.b), channel(endColor_.a, endColorVar_.a));
  p.color = start;
  float inv = p.life > 0 ? 1.0f / p.life : 0.0f;
  p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                         (end.a - start.a) * inv);
  float s0 = std::max(0.0f, startSize_ + startSizeVar_ * rand11());
  p.size = s0;
  if (endSize_ < 0) {
    p.deltaSize = 0;  // keeps its start size
  } else {
    float s1 = std::max(0.0f, endSize_ + endSizeVar_ * rand11());
    p.deltaSize = (s1 - s0) * inv;
  }
  float a = (angle_ + angleVar_ * rand11()) * static_cast<float>(M_PI) / 180.0f;
  float v = speed_ + speedVar_ * rand11();
  p.velocity = Vec2(std::cos(a) * v, std::sin(a) * v);
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (!valid_) {
    if (autoRemove_) removeFromParent();
    return;
  }
  if (active_ && emissionRate_ > 0) {
    const float rate = 1.0f / emissionRate_;
    if (static_cast<int>(particles_.size()) < maxParticles_) emitCounter_ += dt;
    while (static_cast<int>(particles_.size()) < maxParticles_ && emitCounter_ > rate) {
      emit();
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity_ * dt;
    p.pos += p.velocity * dt;
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    ++i;
  }
  if (!active_ && particles_.empty() && autoRemove_) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world,
                          uint8_t displayedOpacity) {
  if (particles_.empty() || !texture_) return;
  // Sizes scale with the node's world scale.
  const float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
  const Color3B tint = getDisplayedColor();
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  verts.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    Vec2 c = positionType_ == PositionType::FREE ? p.pos : world.apply(p.pos);
    float h = p.size * scale / 2;
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    RenderVertex v;
    v.r = static_cast<uint8_t>(byte(p.color.r) * tint.r / 255);
    v.g = static_cast<uint8_t>(byte(p.color.g) * tint.g / 255);
    v.b = static_cast<uint8_t>(byte(p.color.b) * tint.b / 255);
    v.a = static_cast<uint8_t>(byte(p.color.a) * displayedOpacity / 255);
    int base = static_cast<int>(verts.size());
    const float xs[4] = {c.x - h, c.x + h, c.x + h, c.x - h};
    const float ys[4] = {c.y - h, c.y - h, c.y + h, c.y + h};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
      v.x = xs[k];
      v.y = ys[k];
      v.u = us[k];
      v.v = vs[k];
      verts.push_back(v);
    }
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  renderer.drawTriangles(texture_.get(), verts.data(), static_cast<int>(verts.size()), idx.data(),
                         static_cast<int>(idx.size()),
                         additive_ ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
