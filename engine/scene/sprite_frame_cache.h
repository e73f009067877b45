#pragma once
// Sprite frames by name, loaded from atlas property lists: a "frames" dictionary of
// name -> {"frame", "offset", "rotated", "sourceSize", "sourceColorRect"} and "metadata" with the
// sheet's "textureFileName".
#include <map>
#include <set>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/sprite_frame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // Adds every frame of the atlas. The sheet is "metadata"/"textureFileName" beside the plist,
  // else the plist's name with ".png". False (and logged, naming the file) on a missing or bad
  // atlas or sheet; frames with a bad entry are skipped and logged.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile,
                               std::string& error);
  // Removes the frames the atlas added, and its sheet from the texture cache.
  void removeSpriteFramesFromFile(const std::string& plist);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  void removeSpriteFrameByName(const std::string& name);
  // Null (logged once per name) when no atlas holds the name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  void removeSpriteFrames();
  size_t size() const { return frames_.size(); }

 private:
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  struct Atlas {
    std::string texture;
    std::set<std::string> names;
  };
  std::map<std::string, Atlas> atlases_;
};

}  // namespace engine
