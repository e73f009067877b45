#pragma once
// A picture loaded from a PNG (or made from pixels). A PNG keeps only its file's bytes until its
// pixels are first wanted (a draw, or getSurface()), and drops the pixels again once a renderer
// holds its own copy: an atlas that is never drawn costs its file size, one that is drawn costs
// the renderer's copy. Pixels made in memory (labels, render targets) stay, as nothing could make
// them again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

struct TexturePiece;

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
  void setWrap(Wrap w);
  Wrap getWrap() const { return wrap_; }

  // The pixels, decoded now if they are not in memory (null when the file does not decode).
  SDL_Surface* getSurface() const;
  // Whether the pixels are in memory now (a PNG's are not until wanted, nor after an upload).
  bool hasPixelsInMemory() const { return surface_ != nullptr; }
  // Whether a renderer holds an uploaded copy.
  bool hasDeviceCopy() const { return sdlTexture_ != nullptr || packed_ != nullptr; }
  // The uploaded copy for `renderer`, made on first use (null when upload fails). A small picture
  // (at most kLargestShared pixels a side, clamped and smoothed) is uploaded into a shared page,
  // so that draws of many small pictures need no texture switch: see getDeviceRect.
  SDL_Texture* getSdlTexture(SDL_Renderer* renderer);
  static constexpr int kLargestShared = 512;
  // Where the picture lies in the device texture getSdlTexture gives, and that texture's size.
  void getDeviceRect(int& x, int& y, int& deviceWidth, int& deviceHeight) const;
  // Writes `pixels` (RGBA32) over the rectangle at x, y of pixels made in memory, and of the
  // uploaded copy if there is one; draws kept before it still show what was there.
  void update(const SDL_Surface* pixels, int x, int y);
  // Drops the uploaded copy; it is made again on the next draw.
  void releaseSdlTexture();
  // Called by a renderer about to be destroyed: forgets every copy it owns (SDL frees them).
  static void forgetRenderer(SDL_Renderer* renderer);

 private:
  Texture() = default;

  bool sharesPage() const;
  std::shared_ptr<TexturePiece> packed_;  // the picture's place in a shared page
  std::vector<uint8_t> encoded_;          // the PNG file's bytes; empty for pixels made in memory
  mutable SDL_Surface* surface_ = nullptr;
  SDL_Texture* sdlTexture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Filter filter_ = Filter::Linear;
  Wrap wrap_ = Wrap::Clamp;
  std::string name_;
};

}  // namespace engine
