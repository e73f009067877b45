#pragma once
// Textures by asset name, loaded once. A name that cannot be loaded is logged once and gives null.
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache* getInstance();

  // Loads (through FileUtils) or returns the cached texture; null when missing or unreadable.
  std::shared_ptr<Texture> addImage(const std::string& name);
  // As addImage, but also reports why it failed ("" when it did not).
  std::shared_ptr<Texture> addImage(const std::string& name, std::string& error);
  void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTextureForKey(const std::string& name) const;
  void removeTextureForKey(const std::string& name);
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
