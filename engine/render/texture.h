#pragma once
// A picture loaded from a PNG (or made from pixels). The pixels stay in memory so a texture can be
// made before any renderer exists, and a renderer uploads them the first time it draws them.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
 public:
  enum class Filter { Linear, Nearest };
  enum class Wrap { Clamp, Repeat };

  // Takes ownership of `surface` (converted to RGBA8888). Null on a null surface.
  static std::shared_ptr<Texture> createWithSurface(SDL_Surface* surface, std::string name = "");
  // Loads a PNG from bytes; on failure returns null and fills `error` naming `name`.
  static std::shared_ptr<Texture> createWithData(const void* data, size_t size,
                                                 const std::string& name, std::string& error);
  // Loads an image file by full path.
  static std::shared_ptr<Texture> createWithFile(const std::string& path, std::string& error);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  const std::string& getName() const { return name_; }

  void setFilter(Filter f);
  Filter getFilter() const { return filter_; }
  void setWrap(Wrap w) { wrap_ = w; }
  Wrap getWrap() const { return wrap_; }

  SDL_Surface* getSurface() const { return surface_; }
  // The uploaded copy for `renderer`, made on first use (null when upload fails).
  SDL_Texture* getSdlTexture(SDL_Renderer* renderer);
  // Drops the uploaded copy; it is made again on the next draw.
  void releaseSdlTexture();
  // Called by a renderer about to be destroyed: forgets every copy it owns (SDL frees them).
  static void forgetRenderer(SDL_Renderer* renderer);

 private:
  Texture() = default;

  SDL_Surface* surface_ = nullptr;
  SDL_Texture* sdlTexture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Filter filter_ = Filter::Linear;
  Wrap wrap_ = Wrap::Clamp;
  std::string name_;
};

}  // namespace engine
