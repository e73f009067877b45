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
      // The whole string has to be a number: "1.5" passes, "1.5x" stops at the x and fails. An
      // empty string also ends at its terminator, so it needs the separate test.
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
  // Built on the first call and const, so nobody can advance the shared state; each system
  // advances only its own copy.
  static const std::mt19937 seeded(12345);
  return seeded;
}

ParticleSystem::ParticleSystem() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Stands in for init() when the settings were parsed before. The texture is asked for again by its
// resolved name, because Settings keeps the name and not the texture.
void ParticleSystem::apply(const Settings& s) {
  file_ = s;
  // Only a first reservation, not a limit: a budget of 40 reserves 40, a budget of 5000 reserves
  // 256 and the vector grows when needed.
  particles_.reserve(static_cast<size_t>(std::min(file_.maxParticles, kReservedParticles)));
  if (!file_.textureName.empty())
    texture_ = TextureCache::getInstance()->addImage(file_.textureName);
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
  // The search paths are part of the key because the same name can lead to another file under
  // other paths. The newline keeps the pieces apart, otherwise "a" with "bc" and "ab" with "c"
  // would share a key.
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
      // Stored only after init() succeeds, so a missing or bad file is tried again by the next
      // call. The copy is taken before the caller gets the system, so later setters on it do not
      // reach the kept settings.
      parsed.emplace(key, p->file_);
    }
  }
  if (!error.empty()) logOnce("particle:" + plistFile, "%s", error.c_str());
  return p;
}

// Reads the map each time, without the kept settings. A system is returned even when init() fails,
// so callers must look at `error`, which is empty on success.
ParticleSystem* ParticleSystem::createWithValueMap(const ValueMap& values, const std::string& name,
                                                   std::string& error) {
  auto* p = new ParticleSystem();
  p->autorelease();
  p->init(values, name, error);
  return p;
}

// Fills file_ and the texture from the map. On failure file_ may already hold some of the values,
// but valid_ and active_ stay false and no texture is loaded, so nothing is emitted or drawn.
bool ParticleSystem::init(const ValueMap& m, const std::string& name, std::string& error) {
  error.clear();
  std::string bad;
  float maxParticles = 0;
  // Left unset here: the chain below stops at the first bad key, so these may be read only once
  // `ok` is known to be true.
  float sr, sg, sb, sa, er, eg, eb, ea;
  float srv, sgv, sbv, sav, erv, egv, ebv, eav;
  // Some fallbacks are signals, not quantities: a rate of -1 is replaced below, a finish size of
  // -1 makes particles keep their start size, and a duration of -1 never ends. With no colour keys
  // a particle starts opaque white and fades to transparent.
  bool ok = number(m, "duration", file_.duration, kDurationInfinity, bad) &&
            number(m, "maxParticles", maxParticles, 0, bad) &&
            number(m, "emissionRate", file_.emissionRate, -1, bad) &&
            number(m, "particleLifespan", file_.life, 0, bad) &&
            number(m, "particleLifespanVariance", file_.lifeVar, 0, bad) &&
            number(m, "speed", file_.speed, 0, bad) &&
            number(m, "speedVariance", file_.speedVar, 0, bad) &&
            number(m, "angle", file_.angle, 0, bad) &&
            number(m, "angleVariance", file_.angleVar, 0, bad) &&
            number(m, "gravityx", file_.gravity.x, 0, bad) &&
            number(m, "gravityy", file_.gravity.y, 0, bad) &&
            number(m, "sourcePositionVariancex", file_.sourceVar.x, 0, bad) &&
            number(m, "sourcePositionVariancey", file_.sourceVar.y, 0, bad) &&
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
            number(m, "startParticleSize", file_.startSize, 0, bad) &&
            number(m, "startParticleSizeVariance", file_.startSizeVar, 0, bad) &&
            number(m, "finishParticleSize", file_.endSize, -1, bad) &&
            number(m, "finishParticleSizeVariance", file_.endSizeVar, 0, bad);
  if (!ok) {
    error = "bad particle file " + name + ": \"" + bad + "\" is not a number";
    return false;
  }
  // Checked while still a float, since converting a value too large for int is undefined.
  if (maxParticles <= 0 || maxParticles > 100000) {
    error = "bad particle file " + name + ": \"maxParticles\" must be between 1 and 100000";
    return false;
  }
  file_.maxParticles = static_cast<int>(maxParticles);
  particles_.reserve(static_cast<size_t>(std::min(file_.maxParticles, kReservedParticles)));
  // A negative lifespan counts as 0, which keeps the derived rate from going negative. With no
  // rate given, 200 particles living 4 seconds give 50 per second; a lifespan of 0 gives a rate of
  // 0 and no emission.
  if (file_.life < 0) file_.life = 0;
  // Without a rate, emit the whole budget over one lifetime.
  if (file_.emissionRate < 0)
    file_.emissionRate = file_.life > 0 ? file_.maxParticles / file_.life : 0;
  file_.startColor = Color4F(sr, sg, sb, sa);
  file_.startColorVar = Color4F(srv, sgv, sbv, sav);
  file_.endColor = Color4F(er, eg, eb, ea);
  file_.endColorVar = Color4F(erv, egv, ebv, eav);
  float dst = 0;
  // A value here that is not a number does not fail the file: the system just stays with normal
  // blending.
  if (number(m, "blendFuncDestination", dst, 771, bad)) file_.additive = static_cast<int>(dst) == 1;
  auto tex = m.find("textureFileName");
  if (tex != m.end() && !tex->second.asString().empty()) {
    std::string file = tex->second.asString();
    // For "fx/fire.plist" naming "spark.png", "fx/spark.png" is tried first and plain "spark.png"
    // is the fallback. The name that won is kept, so apply() does not repeat the lookup.
    size_t slash = name.find_last_of('/');
    std::string beside = slash == std::string::npos ? file : name.substr(0, slash + 1) + file;
    FileUtils* files = Director::getInstance()->getFileUtils();
    file_.textureName = files->isFileExist(beside) ? beside : file;
  }
  if (!file_.textureName.empty())
    texture_ = TextureCache::getInstance()->addImage(file_.textureName);
  valid_ = true;
  active_ = true;
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Does nothing on a system whose settings never loaded, so such a system cannot become active. The
// random generator is not rewound, so a second run differs in detail from the first.
void ParticleSystem::resetSystem() {
  if (!valid_) return;
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = file_.duration;
  // Drops the time saved up for the next particle, so it does not carry over into a later run.
  // From here only resetSystem() starts emission again.
  emitCounter_ = 0;
}

void ParticleSystem::emit(bool unseen) {
  Particle p;
  p.life = std::max(0.0f, file_.life + file_.lifeVar * rand11());
  if (unseen) {
    // The draws a seen particle takes after its lifetime, so the lifetimes after it stay the same.
    const int rest = file_.endSize < 0 ? 13 : 14;
    for (int i = 0; i < rest; ++i) rand11();
    particles_.push_back(p);
    return;
  }
  Vec2 offset(file_.sourceVar.x * rand11(), file_.sourceVar.y * rand11());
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
  Color4F start(channel(file_.startColor.r, file_.startColorVar.r),
                channel(file_.startColor.g, file_.startColorVar.g),
                channel(file_.startColor.b, file_.startColorVar.b),
                channel(file_.startColor.a, file_.startColorVar.a));
  Color4F end(channel(file_.endColor.r, file_.endColorVar.r),
              channel(file_.endColor.g, file_.endColorVar.g),
              channel(file_.endColor.b, file_.endColorVar.b),
              channel(file_.endColor.a, file_.endColorVar.a));
  p.color = start;
  float inv = p.life > 0 ? 1.0f / p.life : 0.0f;
  p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                         (end.a - start.a) * inv);
  float s0 = std::max(0.0f, file_.startSize + file_.startSizeVar * rand11());
  p.size = s0;
  if (file_.endSize < 0) {
    p.deltaSize = 0;  // keeps its start size
  } else {
    float s1 = std::max(0.0f, file_.endSize + file_.endSizeVar * rand11());
    p.deltaSize = (s1 - s0) * inv;
  }
  float a = (file_.angle + file_.angleVar * rand11()) * static_cast<float>(M_PI) / 180.0f;
  float v = file_.speed + file_.speedVar * rand11();
  p.velocity = Vec2(std::cos(a) * v, std::sin(a) * v);
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (!valid_) {
    if (autoRemove_) removeFromParent();
    return;
  }
  const bool unseen = Director::getInstance()->drawsNothing();
  if (active_ && file_.emissionRate > 0) {
    const float rate = 1.0f / file_.emissionRate;
    if (static_cast<int>(particles_.size()) < file_.maxParticles) emitCounter_ += dt;
    while (static_cast<int>(particles_.size()) < file_.maxParticles && emitCounter_ > rate) {
      emit(unseen);
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    if (file_.duration >= 0 && elapsed_ > file_.duration) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    ++i;
    if (unseen) continue;
    p.velocity += file_.gravity * dt;
    p.pos += p.velocity * dt;
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  }
  if (!active_ && particles_.empty() && autoRemove_) removeFromParent();
}

// Each particle becomes an upright square: the node's rotation moves its centre but does not turn
// it. The size factor is the square root of the area scale, so a node scaled 2 by 8 draws squares
// 4 times as large.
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
    // The lower corners get v = 1 and the upper ones v = 0, since v grows downwards in the picture
    // while y grows upwards.
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
      v.x = xs[k];
      v.y = ys[k];
      v.u = us[k];
      v.v = vs[k];
      verts.push_back(v);
    }
    // Two triangles share corners 0 and 2. `base` moves on by four per particle, so the second one
    // uses vertices 4 to 7.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  renderer.drawTriangles(texture_.get(), verts.data(), static_cast<int>(verts.size()), idx.data(),
                         static_cast<int>(idx.size()),
                         file_.additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
