#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_pages.h"

namespace engine {

namespace {
// Every live texture, so a renderer going away can detach the copies it owns.
std::unordered_set<Texture*>& liveTextures() {
  static auto* set = new std::unordered_set<Texture*>();  // outlives the caches' textures
  return *set;
}

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A PNG's size from its header, after walking its chunks to the end: a file cut short or with a
// chunk running past its end is refused here, as decoding it would fail. Pixel data is not
// inflated (that is what waiting saves). False for anything that is no PNG.
bool pngSize(const uint8_t* data, size_t size, int& width, int& height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return false;
  if (bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  bool sawData = false;
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = bigEndian32(data + at);
    if (length > size - at - 12) return false;
    const uint8_t* type = data + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (!sawData) return false;
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      return true;
    }
    at += 12 + length;
  }
  return false;
}

SDL_Surface* toRgba(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return rgba;
}

SDL_Surface* decode(const void* data, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  return rw ? toRgba(IMG_Load_RW(rw, 1)) : nullptr;
}
}  // namespace

std::shared_ptr<Texture> Texture::createWithSurface(SDL_Surface* surface, std::string name) {
  SDL_Surface* rgba = toRgba(surface);
  if (!rgba) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = rgba;
  t->width_ = rgba->w;
  t->height_ = rgba->h;
  t->name_ = std::move(name);
  liveTextures().insert(t.get());
  return t;
}

std::shared_ptr<Texture> Texture::createWithData(const void* data, size_t size,
                                                 const std::string& name, std::string& error) {
  if (!data || size == 0) {
    error = "cannot read image " + name + ": empty file";
    return nullptr;
  }
  int width = 0, height = 0;
  if (pngSize(static_cast<const uint8_t*>(data), size, width, height)) {
    std::shared_ptr<Texture> t(new Texture());
    const auto* bytes = static_cast<const uint8_t*>(data);
    t->encoded_.assign(bytes, bytes + size);
    t->width_ = width;
    t->height_ = height;
    t->name_ = name;
    liveTextures().insert(t.get());
    return t;
  }
  // Not a PNG whose chunks add up: decoded now, so a bad file is reported where it is loaded.
  SDL_Surface* s = decode(data, size);
  if (!s) {
    error = "cannot read image " + name + ": " + IMG_GetError();
    return nullptr;
  }
  auto t = createWithSurface(s, name);
  if (!t) error = "cannot convert image " + name + ": " + SDL_GetError();
  return t;
}

std::shared_ptr<Texture> Texture::createWithFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read image " + path + ": no such file";
    return nullptr;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return createWithData(bytes.data(), bytes.size(), path, error);
}

Texture::~Texture() {
  liveTextures().erase(this);
  releaseSdlTexture();
  if (surface_) SDL_FreeSurface(surface_);
}

void Texture::setFilter(Filter f) {
  if (f != filter_) packed_.reset();  // pages are smoothed
  filter_ = f;
  if (sdlTexture_) SdlRenderer::flushDrawsOf(owner_);
  if (sdlTexture_)
    SDL_SetTextureScaleMode(sdlTexture_,
                            f == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Surface* Texture::getSurface() const {
  if (surface_ || encoded_.empty()) return surface_;
  surface_ = decode(encoded_.data(), encoded_.size());
  if (!surface_) {
    logOnce("decode:" + name_, "cannot read image %s: %s", name_.c_str(), IMG_GetError());
  } else if (surface_->w != width_ || surface_->h != height_) {
    logOnce("decode:" + name_, "image %s decodes to %dx%d, not the %dx%d of its header",
            name_.c_str(), surface_->w, surface_->h, width_, height_);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return surface_;
}

void Texture::setWrap(Wrap w) {
  if (w != wrap_) packed_.reset();  // a page cannot repeat one picture
  wrap_ = w;
}

bool Texture::sharesPage() const {
  return width_ <= kLargestShared && height_ <= kLargestShared && filter_ == Filter::Linear &&
         wrap_ == Wrap::Clamp;
}

void Texture::getDeviceRect(int& x, int& y, int& deviceWidth, int& deviceHeight) const {
  if (packed_) {
    x = packed_->x;
    y = packed_->y;
    deviceWidth = packed_->texture->getWidth();
    deviceHeight = packed_->texture->getHeight();
    return;
  }
  x = y = 0;
  deviceWidth = width_;
  deviceHeight = height_;
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer) {
  if (packed_) return packed_->texture->getSdlTexture(renderer);
  if (sdlTexture_ && owner_ == renderer) return sdlTexture_;
  releaseSdlTexture();
  if (!renderer || !getSurface()) return nullptr;
  if (sharesPage()) {
    // A PNG's pixels go to the page (the file's bytes can make them again); others are copied.
    SDL_Surface* pixels = encoded_.empty() ? SDL_DuplicateSurface(surface_) : surface_;
    if (pixels == surface_) surface_ = nullptr;
    auto piece = texture_pages::pack(pixels);
    if (piece && piece->page >= 0) {
      packed_ = std::move(piece);
      return packed_->texture->getSdlTexture(renderer);
    }
    if (!getSurface()) return nullptr;
  }
  sdlTexture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!sdlTexture_) {
    // Too big for the device, most likely: logged once, drawn as nothing.
    logOnce("upload:" + name_, "cannot upload texture %s (%dx%d): %s", name_.c_str(), width_,
            height_, SDL_GetError());
    return nullptr;
  }
  owner_ = renderer;
  SDL_SetTextureScaleMode(sdlTexture_,
                          filter_ == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // The renderer holds its own copy now; the file's bytes can make ours again when wanted.
  if (!encoded_.empty()) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return sdlTexture_;
}

void Texture::update(const SDL_Surface* pixels, int x, int y) {
  if (!pixels || !surface_ || !encoded_.empty()) return;
  packed_.reset();
  SDL_Rect r{x, y, pixels->w, pixels->h};
  if (x < 0 || y < 0 || x + r.w > width_ || y + r.h > height_) return;
  for (int row = 0; row < r.h; ++row)
    std::memcpy(static_cast<uint8_t*>(surface_->pixels) + (y + row) * surface_->pitch + x * 4,
                static_cast<const uint8_t*>(pixels->pixels) + row * pixels->pitch,
                static_cast<size_t>(r.w) * 4);
  if (!sdlTexture_) return;
  SdlRenderer::flushDrawsOf(owner_);
  uint32_t format = 0;
  SDL_QueryTexture(sdlTexture_, &format, nullptr, nullptr, nullptr);
  if (format == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(sdlTexture_, &r, pixels->pixels, pixels->pitch);
    return;
  }
  // The device chose its own layout at upload.
  std::vector<uint8_t> converted(static_cast<size_t>(r.w) * r.h * 4);
  if (SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch, format,
                        converted.data(), r.w * 4) == 0)
    SDL_UpdateTexture(sdlTexture_, &r, converted.data(), r.w * 4);
}

void Texture::releaseSdlTexture() {
  packed_.reset();
  if (sdlTexture_) {
    SdlRenderer::flushDrawsOf(owner_);  // draws kept for later still use it
    SDL_DestroyTexture(sdlTexture_);
  }
  sdlTexture_ = nullptr;
  owner_ = nullptr;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
  for (Texture* t : liveTextures()) {
    if (t->owner_ == renderer) {
      // The handles are cleared without being destroyed, because SDL frees them along with the
      // renderer. Destroying them later in releaseSdlTexture would free them twice.
      t->sdlTexture_ = nullptr;
      t->owner_ = nullptr;
    }
  }
}

}  // namespace engine
