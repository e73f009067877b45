/*
 * Holds decoded pictures as RGBA pixels in memory and uploads them to a renderer when first drawn.
 * The creation functions all pass through createWithSurface, which registers the new texture in a
 * process-wide set. getSdlTexture keeps one uploaded copy, tied to the renderer that owns it, and
 * can rebuild it from the pixels. forgetRenderer walks the set to detach those copies, and has to
 * run before that renderer is destroyed.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

#include "engine/base/log.h"

namespace engine {

namespace {
// Every live texture, so a renderer going away can detach the copies it owns.
std::unordered_set<Texture*>& liveTextures() {
  static auto* set = new std::unordered_set<Texture*>();  // outlives the caches' textures
  return *set;
}
}  // namespace

// Takes ownership of `surface`: it is either kept or, when it needs converting, freed here even if
// the conversion fails. Callers must not use it afterwards.
std::shared_ptr<Texture> Texture::createWithSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
  }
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
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_image close the stream, whether or not loading works. The stream reads `data`
  // in place, but the decoded surface doesn't refer to it.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    error = "cannot read image " + name + ": " + IMG_GetError();
    return nullptr;
  }
  auto t = createWithSurface(s, name);
  if (!t) error = "cannot convert image " + name + ": " + SDL_GetError();
  return t;
}

std::shared_ptr<Texture> Texture::createWithFile(const std::string& path, std::string& error) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    error = "cannot read image " + path + ": " + IMG_GetError();
    return nullptr;
  }
  auto t = createWithSurface(s, path);
  if (!t) error = "cannot convert image " + path + ": " + SDL_GetError();
  return t;
}

Texture::~Texture() {
  liveTextures().erase(this);
  releaseSdlTexture();
  if (surface_) SDL_FreeSurface(surface_);
}

// Before the first upload the choice is only remembered; getSdlTexture applies it to each copy it
// makes.
void Texture::setFilter(Filter f) {
  filter_ = f;
  if (sdlTexture_)
    SDL_SetTextureScaleMode(sdlTexture_,
                            f == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer) {
  if (sdlTexture_ && owner_ == renderer) return sdlTexture_;
  // Only one copy exists at a time, so drawing in turn with two renderers would upload again at
  // every switch.
  releaseSdlTexture();
  if (!renderer || !surface_) return nullptr;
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
  return sdlTexture_;
}

void Texture::releaseSdlTexture() {
  if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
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
