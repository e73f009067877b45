/*
 * Keeps one shared texture per asset name in a map, filled from image files on the first request
 * or by hand through addTexture. Both addImage forms end in the same lookup, and getInstance hands
 * out the cache held by the Director. Only successful loads are stored, so a name that failed is
 * looked for on disk again next time, though its log key stays the same.
 */
#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
  return Director::getInstance()->getTextureCache();
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
  std::string error;
  return addImage(name, error);
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name, std::string& error) {
  error.clear();
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  FileUtils* files = Director::getInstance()->getFileUtils();
  std::string path = files->fullPathForFilename(name);
  if (path.empty() || !files->isFileExist(path)) {
    error = "missing texture " + name;
    logOnce("texture:" + name, "missing texture %s", name.c_str());
    return nullptr;
  }
  std::vector<uint8_t> data = files->getDataFromFile(path);
  auto texture = Texture::createWithData(data.data(), data.size(), name, error);
  if (!texture) {
    logOnce("texture:" + name, "%s", error.c_str());
    return nullptr;
  }
  textures_[name] = texture;
  return texture;
}

void TextureCache::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  // A null is ignored; a name already present gets the new texture.
  if (texture) textures_[name] = std::move(texture);
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

// Code that still holds the pointer keeps its texture.
void TextureCache::removeTextureForKey(const std::string& name) {
  textures_.erase(name);
}

void TextureCache::removeAllTextures() {
  textures_.clear();
}

}  // namespace engine
