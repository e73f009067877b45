/*
 * Loads atlas property lists into a map of frames and hands them out by name. A load checks the
 * file, its structure and the sheet before it touches either map, then judges each entry
 * separately, so one bad frame doesn't stop the rest. A record per atlas keeps the sheet and the
 * names it added, and unloading works from that record. Lookups return a pointer the cache owns,
 * so code that keeps a frame must hold its own reference.
 */
#include "engine/scene/sprite_frame_cache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// "{{1,2},{3,4}}" / "{1,2}" -> the numbers in order; false when anything else is in the text.
bool parseNumbers(const std::string& text, size_t expected, std::vector<float>& out) {
  out.clear();
  std::string cleaned;
  // With braces turned into spaces, nested and flat texts split on commas alike: "{{1,2},{3,4}}"
  // yields the parts "  1", "2 ", " 3" and "4  ". strtof skips the leading spaces and the loop
  // below the trailing ones.
  for (char c : text) cleaned += (c == '{' || c == '}') ? ' ' : c;
  size_t start = 0;
  // The <= lets a trailing comma produce one last empty part, which strtof can't read, so "1,2,"
  // is rejected.
  while (start <= cleaned.size()) {
    size_t comma = cleaned.find(',', start);
    std::string part =
        cleaned.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    const char* b = part.c_str();
    float v = std::strtof(b, &end);
    // NaN and infinities would slip past every bounds check below.
    if (end == b || !std::isfinite(v)) return false;
    while (*end == ' ') ++end;
    if (*end != '\0') return false;
    out.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out.size() == expected;
}

bool parseRect(const Value& v, Rect& r) {
  std::vector<float> n;
  if (v.getType() != Value::Type::String || !parseNumbers(v.asString(), 4, n)) return false;
  r = Rect(n[0], n[1], n[2], n[3]);
  // A negative width or height fails, but r has already been written by then, so callers must go
  // by the result. A zero size is accepted.
  return n[2] >= 0 && n[3] >= 0;
}

bool parsePair(const Value& v, float& a, float& b) {
  std::vector<float> n;
  if (v.getType() != Value::Type::String || !parseNumbers(v.asString(), 2, n)) return false;
  a = n[0];
  b = n[1];
  return true;
}

// The pointer refers into the map and is valid only while that map lives; during a load, root
// keeps it alive.
const Value* find(const ValueMap& m, const char* key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

// Keeps the final slash so that a file name can be appended directly: "a/b.plist" gives "a/".
std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  return Director::getInstance()->getSpriteFrameCache();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
  std::string error;
  // The overload with an error string reports a failed atlas only through that string, so it is
  // logged here. Bad single entries are logged by the overload itself.
  bool ok = addSpriteFramesWithFile(plist, textureFile, error);
  if (!ok) logError("%s", error.c_str());
  return ok;
}

// False means the frame and atlas maps were left as they were. True means the sheet loaded, even
// if some or all entries were skipped.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile, std::string& error) {
  error.clear();
  FileUtils* files = Director::getInstance()->getFileUtils();
  if (!files->isFileExist(plist)) {
    error = "missing atlas " + plist;
    return false;
  }
  Value root;
  std::string why;
  if (!plist::parse(files->getStringFromFile(plist), root, why)) {
    error = "bad atlas " + plist + ": " + why;
    return false;
  }
  if (root.getType() != Value::Type::Map) {
    error = "bad atlas " + plist + ": not a dictionary";
    return false;
  }
  const ValueMap& top = root.asValueMap();
  const Value* framesValue = find(top, "frames");
  if (!framesValue || framesValue->getType() != Value::Type::Map) {
    error = "bad atlas " + plist + ": no \"frames\" dictionary";
    return false;
  }
  std::string sheet = textureFile;
  if (sheet.empty()) {
    const Value* meta = find(top, "metadata");
    const Value* name = meta && meta->getType() == Value::Type::Map
                            ? find(meta->asValueMap(), "textureFileName")
                            : nullptr;
    if (name && !name->asString().empty()) {
      // The name in the metadata is relative to the plist's own directory.
      sheet = directoryOf(plist) + name->asString();
    } else {
      // Without a dot, rfind returns npos and substr keeps the whole name before ".png" is added.
      sheet = plist.substr(0, plist.rfind('.')) + ".png";
    }
  }
  std::shared_ptr<Texture> texture = TextureCache::getInstance()->addImage(sheet, why);
  if (!texture) {
    error = "atlas " + plist + ": " + why;
    return false;
  }
  // Created only now, so a failed first load doesn't make isSpriteFramesWithFileLoaded true.
  // Loading the same plist again reuses the record and adds to its names.
  Atlas& atlas = atlases_[plist];
  atlas.texture = sheet;
  for (const auto& [name, entry] : framesValue->asValueMap()) {
    if (entry.getType() != Value::Type::Map) {
      logError("bad atlas %s: frame %s is not a dictionary", plist.c_str(), name.c_str());
      continue;
    }
    const ValueMap& f = entry.asValueMap();
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size source;
    const Value* frame = find(f, "frame");
    bool ok;
    // The presence of "frame" picks the layout for the whole entry; keys of the two layouts are
    // not mixed.
    if (frame) {
      ok = parseRect(*frame, rect);
      if (const Value* r = find(f, "rotated")) rotated = r->asBool();
      if (const Value* o = find(f, "offset")) ok = ok && parsePair(*o, offset.x, offset.y);
      if (const Value* s = find(f, "sourceSize")) {
        ok = ok && parsePair(*s, source.width, source.height);
      } else {
        // Without a source size the picture counts as untrimmed.
        source = rect.size;
      }
    } else {
      // The newer layout of the same data.
      const Value* tr = find(f, "textureRect");
      ok = tr && parseRect(*tr, rect);
      if (const Value* r = find(f, "textureRotated")) rotated = r->asBool();
      if (const Value* o = find(f, "spriteOffset")) ok = ok && parsePair(*o, offset.x, offset.y);
      if (const Value* s = find(f, "spriteSourceSize"))
        ok = ok && parsePair(*s, source.width, source.height);
      else
        source = rect.size;
    }
    if (!ok || source.width < 0 || source.height < 0) {
      logError("bad atlas %s: frame %s has an unreadable rectangle", plist.c_str(), name.c_str());
      continue;
    }
    // The rectangle has the unturned size, so a rotated 40x20 picture covers 20x40 pixels of the
    // sheet. Testing the unswapped size could reject good frames near an edge.
    float regionW = rotated ? rect.size.height : rect.size.width;
    float regionH = rotated ? rect.size.width : rect.size.height;
    // Up to half a pixel past the right or bottom edge is accepted: on a 256-pixel-wide sheet,
    // 256.5 passes and 257 doesn't.
    if (rect.origin.x < 0 || rect.origin.y < 0 ||
        rect.origin.x + regionW > texture->getWidth() + 0.5f ||
        rect.origin.y + regionH > texture->getHeight() + 0.5f) {
      logError("bad atlas %s: frame %s lies outside %s", plist.c_str(), name.c_str(),
               sheet.c_str());
      continue;
    }
    // A frame already stored under this name is replaced. Sprites showing the old one hold their
    // own reference and keep drawing it.
    frames_[name] =
        RefPtr<SpriteFrame>(SpriteFrame::create(texture, rect, rotated, offset, source));
    atlas.names.insert(name);
  }
  return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = atlases_.find(plist);
  if (it == atlases_.end()) return;
  for (const auto& name : it->second.names) frames_.erase(name);
  // The sheet's name is read from the record, so this must come before the record is erased.
  // Frames still in use share ownership of the texture and keep it alive.
  TextureCache::getInstance()->removeTextureForKey(it->second.texture);
  atlases_.erase(it);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return atlases_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // A null frame is ignored and doesn't remove an existing entry. The name goes into no atlas
  // record.
  if (frame) frames_[name] = RefPtr<SpriteFrame>(frame);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    logOnce("frame:" + name, "missing sprite frame %s", name.c_str());
    return nullptr;
  }
  return it->second.get();
}

// Unlike removeSpriteFramesFromFile, this leaves the sheets in the texture cache. With the records
// gone, each plist counts as not loaded.
void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  atlases_.clear();
}

}  // namespace engine
