#include "engine/render/sdl_renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_pages.h"

namespace engine {

namespace {
SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
         : blend == BlendMode::Opaque ? SDL_BLENDMODE_NONE
                                      : SDL_BLENDMODE_BLEND;
}

// Every renderer alive, so a texture about to change can have the draws using it handed over.
std::vector<SdlRenderer*>& liveRenderers() {
  static auto* list = new std::vector<SdlRenderer*>();
  return *list;
}
}  // namespace

// The outcome of the first call is kept, so later calls return the same answer and message without
// trying again. On success `error` is cleared.
bool initSdlLibraries(std::string& error) {
  static bool done = false;
  static std::string failure;
  if (!done) {
    done = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
      failure = std::string("SDL_image cannot read PNG: ") + IMG_GetError();
    else if (TTF_WasInit() == 0 && TTF_Init() != 0)
      failure = std::string("SDL_ttf failed to start: ") + TTF_GetError();
  }
  error = failure;
  return failure.empty();
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int designWidth, int designHeight,
                                                         std::string& error) {
  if (!initSdlLibraries(error)) return nullptr;
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  liveRenderers().push_back(r.get());
  if (!r->setDesignSize(designWidth, designHeight)) {
    error = std::string("cannot create the off-screen renderer: ") + SDL_GetError();
    return nullptr;
  }
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int designWidth,
                                                       int designHeight, int windowWidth,
                                                       int windowHeight, std::string& error) {
  if (!initSdlLibraries(error)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  if (windowWidth <= 0 || windowHeight <= 0) {
    // Fit the design area into ~90 % of the screen height.
    SDL_Rect usable{0, 0, designWidth, designHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    float scale = std::min(1.0f, 0.9f * usable.h / designHeight);
    windowWidth = std::max(1, static_cast<int>(designWidth * scale));
    windowHeight = std::max(1, static_cast<int>(designHeight * scale));
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  liveRenderers().push_back(r.get());
  r->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                       windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  r->renderer_ = SDL_CreateRenderer(
      r->window_, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_) {
    // No accelerated driver (e.g. a virtual display): the window still works in software.
    logWarning("no accelerated renderer (%s); drawing in software", SDL_GetError());
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  r->exactFills_ =
      SDL_GetRendererInfo(r->renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!r->setDesignSize(designWidth, designHeight)) {
    error = std::string("cannot set the design size: ") + SDL_GetError();
    return nullptr;
  }
  return r;
}

SdlRenderer::~SdlRenderer() {
  auto& live = liveRenderers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (auto& t : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (renderer_) {
    Texture::forgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlRenderer::setDesignSize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  flush();
  targets_.clear();
  if (window_) {
    if (SDL_RenderSetLogicalSize(renderer_, width, height) != 0) return false;
  } else {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
      SDL_FreeSurface(s);
      return false;
    }
    if (renderer_) {
      Texture::forgetRenderer(renderer_);
      SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    renderer_ = r;
  }
  width_ = width;
  height_ = height;
  targets_.push_back(Target{nullptr, width, height, {}, false});
  return true;
}

bool SdlRenderer::eventToDesign(float eventX, float eventY, float& designX, float& designY) const {
  // Mapping window points through the letterbox a second time would push every tap away from
  // what it was aimed at, the further the more the window is scaled.
  designX = eventX;
  // With a design height of 640, an event at y = 0 gives 640 and one at y = 600 gives 40. The
  // outputs are filled in even when the result is false, and points exactly on an edge count as
  // inside.
  designY = height_ - eventY;
  return eventX >= 0 && eventX <= width_ && eventY >= 0 && eventY <= height_;
}

bool SdlRenderer::windowToDesign(int windowX, int windowY, float& designX, float& designY) const {
  float x = static_cast<float>(windowX), y = static_cast<float>(windowY);
  // Without a window there is no letterbox to undo, so the point is taken as already in design
  // pixels.
  if (window_) SDL_RenderWindowToLogical(renderer_, windowX, windowY, &x, &y);
  return eventToDesign(x, y, designX, designY);
}

void SdlRenderer::beginFrame() {
  flush();
  while (targets_.size() > 1) {
    SDL_DestroyTexture(targets_.back().texture);
    targets_.pop_back();
  }
  top().clips.clear();
  top().clippedOut = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
  SDL_RenderClear(renderer_);
  inFrame_ = true;
  drawCalls_ = textureSwitches_ = drawsHanded_ = 0;
  lastTexture_ = nullptr;
}

void SdlRenderer::endFrame() {
  if (!inFrame_) return;
  flush();
  if (overlay_ && window_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The overlay works in output pixels, outside the design area's scaling.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    overlay_(renderer_, w, h);
    SDL_RenderSetLogicalSize(renderer_, lw, lh);
    SDL_RenderSetScale(renderer_, sx, sy);
  }
  for (const auto& path : pendingShots_) screenshot(path);
  pendingShots_.clear();
  inFrame_ = false;
  ++framesDrawn_;
  if (window_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawTriangles(Texture* texture, const RenderVertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
  if (vertexCount <= 0 || top().clippedOut) return;
  SDL_Texture* tex = nullptr;
  if (texture) {
    tex = texture->getSdlTexture(renderer_);
    if (!tex) return;
  }
  // A picture in a shared page: its coordinates to the page's.
  float u0 = 0, v0 = 0, us = 1, vs = 1;
  if (texture) {
    int x = 0, y = 0, dw = 0, dh = 0;
    texture->getDeviceRect(x, y, dw, dh);
    if (dw != texture->getWidth() || dh != texture->getHeight()) {
      u0 = static_cast<float>(x) / dw;
      v0 = static_cast<float>(y) / dh;
      us = static_cast<float>(texture->getWidth()) / dw;
      vs = static_cast<float>(texture->getHeight()) / dh;
    }
  }
  const float h = static_cast<float>(top().height);
  const int first = static_cast<int>(keptVertices_.size());
  DrawOrder::Box box{vertices[0].x, h - vertices[0].y, vertices[0].x, h - vertices[0].y};
  for (int i = 0; i < vertexCount; ++i) {
    const RenderVertex& v = vertices[i];
    const float y = h - v.y;
    keptVertices_.push_back(
        SDL_Vertex{{v.x, y}, {v.r, v.g, v.b, v.a}, {u0 + v.u * us, v0 + v.v * vs}});
    box = {std::min(box.x0, v.x), std::min(box.y0, y), std::max(box.x1, v.x), std::max(box.y1, y)};
  }
  const int firstIndex = static_cast<int>(keptIndices_.size());
  keptIndices_.insert(keptIndices_.end(), indices, indices + indexCount);
  keep(Kept{Kept::Kind::Geometry,
            tex,
            sdlBlend(blend),
            {255, 255, 255, 255},
            {},
            {},
            0,
            SDL_FLIP_NONE,
            first,
            vertexCount,
            firstIndex,
            indexCount},
       box);
}

void SdlRenderer::keep(const Kept& draw, const DrawOrder::Box& box) {
  ++drawCalls_;
  kept_.push_back(draw);
  Kept& k = kept_.back();
  const Target& t = top();
  k.clipped = !t.clips.empty();
  DrawOrder::Box seen = box;
  if (k.clipped) {
    // What the clip hides cannot overlap anything.
    k.clip = t.clips.back();
    seen = {std::max(box.x0, static_cast<float>(k.clip.x)),
            std::max(box.y0, static_cast<float>(k.clip.y)),
            std::min(box.x1, static_cast<float>(k.clip.x + k.clip.w)),
            std::min(box.y1, static_cast<float>(k.clip.y + k.clip.h))};
    if (seen.x0 > seen.x1 || seen.y0 > seen.y1) {
      kept_.pop_back();
      return;
    }
  }
  order_.add({draw.texture, static_cast<int>(draw.blend)}, seen);
}

void SdlRenderer::flush() {
  if (kept_.empty()) return;
  bool clipSet = false, clipKnown = false;
  SDL_Rect clipRect{};
  for (int i : order_.order()) {
    const Kept& d = kept_[i];
    ++drawsHanded_;
    if (drawsHanded_ == 1 || d.texture != lastTexture_) ++textureSwitches_;
    lastTexture_ = d.texture;
    if (!clipKnown || d.clipped != clipSet || (d.clipped && !SDL_RectEquals(&d.clip, &clipRect))) {
      SDL_RenderSetClipRect(renderer_, d.clipped ? &d.clip : nullptr);
      clipKnown = true;
      clipSet = d.clipped;
      clipRect = d.clip;
    }
    if (d.texture) {
      SDL_SetTextureBlendMode(d.texture, d.blend);
      SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
      SDL_SetTextureAlphaMod(d.texture, d.color.a);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, d.blend);
    }
    switch (d.kind) {
      case Kept::Kind::Geometry:
        SDL_RenderGeometry(renderer_, d.texture, &keptVertices_[d.firstVertex], d.vertexCount,
                           &keptIndices_[d.firstIndex], d.indexCount);
        break;
      case Kept::Kind::Copy:
        if (d.angle == 0 && d.flip == SDL_FLIP_NONE)
          SDL_RenderCopyF(renderer_, d.texture, &d.src, &d.dst);
        else
          SDL_RenderCopyExF(renderer_, d.texture, &d.src, &d.dst, d.angle, nullptr, d.flip);
        break;
      case Kept::Kind::Fill:
        SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
        SDL_RenderFillRectF(renderer_, &d.dst);
        break;
    }
  }
  kept_.clear();
  keptVertices_.clear();
  keptIndices_.clear();
  order_.clear();
  applyClip();
}

void SdlRenderer::flushDrawsOf(SDL_Renderer* renderer) {
  for (SdlRenderer* r : liveRenderers())
    if (r->renderer_ == renderer) r->flush();
}

void SdlRenderer::drawQuad(Texture* texture, const RenderVertex quad[4], BlendMode blend) {
  if (top().clippedOut) return;
  // True from copyQuad means the quad is dealt with, even if there was nothing to draw. False
  // means it isn't a shape SDL can copy, and the base class splits it into two triangles for
  // drawTriangles.
  if (copyQuad(texture, quad, blend)) return;
  Renderer::drawQuad(texture, quad, blend);
}

bool SdlRenderer::copyQuad(Texture* texture, const RenderVertex q[4], BlendMode blend) {
  for (int i = 1; i < 4; ++i)
    if (q[i].r != q[0].r || q[i].g != q[0].g || q[i].b != q[0].b || q[i].a != q[0].a) return false;
  const float h = static_cast<float>(top().height);
  SDL_FPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = {q[i].x, h - q[i].y};
  if (!texture) {
    // Flat colour: only upright rectangles.
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
          x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
          y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    for (int i = 0; i < 4; ++i) {
      bool onX = std::fabs(p[i].x - x0) < 1e-3f || std::fabs(p[i].x - x1) < 1e-3f;
      bool onY = std::fabs(p[i].y - y0) < 1e-3f || std::fabs(p[i].y - y1) < 1e-3f;
      if (!onX || !onY) return false;
    }
    SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
    // Copied from a white pixel with the colour as its tint: the same pixels and arithmetic as a
    // fill, in the runs of the page that texts are drawn from. The software rasteriser rounds
    // fractional edges of fills and copies differently, and clips or off-screen targets scale a
    // one-pixel source to nothing, so there only on whole pixels of the unclipped screen.
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-4f; };
    const bool exact = targets_.size() == 1 && top().clips.empty() && whole(x0) && whole(x1) &&
                       whole(y0) && whole(y1);
    const TexturePiece* white = !exactFills_ || exact ? texture_pages::whitePixel() : nullptr;
    if (white) {
      if (SDL_Texture* page = white->texture->getSdlTexture(renderer_)) {
        keep(Kept{Kept::Kind::Copy,
                  page,
                  sdlBlend(blend),
                  {q[0].r, q[0].g, q[0].b, q[0].a},
                  {white->x, white->y, 1, 1},
                  r,
                  0,
                  SDL_FLIP_NONE,
                  0,
                  0,
                  0,
                  0},
             {x0, y0, x1, y1});
        return true;
      }
    }
    keep(Kept{Kept::Kind::Fill,
              nullptr,
              sdlBlend(blend),
              {q[0].r, q[0].g, q[0].b, q[0].a},
              {},
              r,
              0,
              SDL_FLIP_NONE,
              0,
              0,
              0,
              0},
         {x0, y0, x1, y1});
    return true;
  }
  // Which corners hold the texture rectangle's top-left, top-right and bottom-left.
  float u0 = q[0].u, u1 = q[0].u, v0 = q[0].v, v1 = q[0].v;
  for (int i = 1; i < 4; ++i) {
    u0 = std::min(u0, q[i].u);
    u1 = std::max(u1, q[i].u);
    v0 = std::min(v0, q[i].v);
    v1 = std::max(v1, q[i].v);
  }
  int tl = -1, tr = -1, bl = -1, br = -1;
  for (int i = 0; i < 4; ++i) {
    bool left = q[i].u == u0, right = q[i].u == u1, upper = q[i].v == v0, lower = q[i].v == v1;
    if (left && upper)
      tl = i;
    else if (right && upper)
      tr = i;
    else if (left && lower)
      bl = i;
    else if (right && lower)
      br = i;
  }
  if (tl < 0 || tr < 0 || bl < 0 || br < 0) return false;
  SDL_FPoint a{p[tr].x - p[tl].x, p[tr].y - p[tl].y};  // the texture's +x on screen
  SDL_FPoint b{p[bl].x - p[tl].x, p[bl].y - p[tl].y};  // the texture's +y on screen
  float w = std::sqrt(a.x * a.x + a.y * a.y), hh = std::sqrt(b.x * b.x + b.y * b.y);
  if (w < 1e-4f || hh < 1e-4f) return true;                             // nothing to see
  if (std::fabs(a.x * b.x + a.y * b.y) > 1e-3f * w * hh) return false;  // sheared
  if (std::fabs(p[tl].x + a.x + b.x - p[br].x) > 1e-2f ||
      std::fabs(p[tl].y + a.y + b.y - p[br].y) > 1e-2f)
    return false;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  if (a.x * b.y - a.y * b.x < 0) {
    // Mirrored: the box's x axis runs against the texture's.
    flip = SDL_FLIP_HORIZONTAL;
    a = {-a.x, -a.y};
  }
  SDL_Texture* tex = texture->getSdlTexture(renderer_);
  if (!tex) return true;
  const float tw = static_cast<float>(texture->getWidth()),
              th = static_cast<float>(texture->getHeight());
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0,
               0};
  src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return true;
  int px = 0, py = 0, dw = 0, dh = 0;
  texture->getDeviceRect(px, py, dw, dh);
  src.x += px;
  src.y += py;
  const float cx = (p[0].x + p[1].x + p[2].x + p[3].x) / 4,
              cy = (p[0].y + p[1].y + p[2].y + p[3].y) / 4;
  SDL_FRect dst{cx - w / 2, cy - hh / 2, w, hh};
  double angle = std::atan2(a.y, a.x) * 180.0 / M_PI;
  // Whole-degree turns land exactly on the pixel grid.
  if (std::fabs(angle - std::round(angle)) < 1e-3) angle = std::round(angle);
  DrawOrder::Box box{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const SDL_FPoint& c : p)
    box = {std::min(box.x0, c.x), std::min(box.y0, c.y), std::max(box.x1, c.x),
           std::max(box.y1, c.y)};
  keep(Kept{Kept::Kind::Copy,
            tex,
            sdlBlend(blend),
            {q[0].r, q[0].g, q[0].b, q[0].a},
            src,
            dst,
            angle,
            flip,
            0,
            0,
            0,
            0},
       box);
  return true;
}

void SdlRenderer::prepare(Texture* texture) {
  if (texture) texture->getSdlTexture(renderer_);
}

void SdlRenderer::pushClip(const ClipRect& rect) {
  Target& t = top();
  // To the target's pixel grid, y down.
  int x0 = static_cast<int>(std::floor(rect.x + 0.5f));
  int x1 = static_cast<int>(std::floor(rect.x + rect.width + 0.5f));
  // Top and bottom swap in the flip: in a target 100 high, a clip at y = 10 with height 20 covers
  // rows 70 to 90. Edges are rounded rather than sizes, so clips that touch stay touching.
  int y0 = static_cast<int>(std::floor(t.height - (rect.y + rect.height) + 0.5f));
  int y1 = static_cast<int>(std::floor(t.height - rect.y + 0.5f));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (!t.clips.empty()) {
    SDL_Rect out;
    // Clips that don't overlap store an empty rectangle, which keeps clips nested inside it empty
    // too.
    if (!SDL_IntersectRect(&r, &t.clips.back(), &out)) out = SDL_Rect{0, 0, 0, 0};
    r = out;
  }
  t.clips.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  Target& t = top();
  if (!t.clips.empty()) t.clips.pop_back();
  applyClip();
}

// Brings SDL's clip in line with the top target's innermost one. When that is empty SDL's own clip
// is left as it was, and the drawing calls test clippedOut instead.
void SdlRenderer::applyClip() {
  Target& t = top();
  if (t.clips.empty()) {
    t.clippedOut = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect& r = t.clips.back();
  // An empty clip hides everything; SDL would read an empty rectangle as "no clip".
  t.clippedOut = r.w <= 0 || r.h <= 0;
  if (!t.clippedOut) SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::beginTarget(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  flush();
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!tex) {
    logError("cannot create a render target of %dx%d: %s", width, height, SDL_GetError());
    return false;
  }
  if (SDL_SetRenderTarget(renderer_, tex) != 0) {
    logError("cannot draw into a render target: %s", SDL_GetError());
    SDL_DestroyTexture(tex);
    SDL_SetRenderTarget(renderer_, top().texture);
    return false;
  }
  targets_.push_back(Target{tex, width, height, {}, false});
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

std::shared_ptr<Texture> SdlRenderer::endTarget() {
  if (targets_.size() <= 1) return nullptr;
  flush();
  SDL_Surface* pixels = capture();
  SDL_DestroyTexture(top().texture);
  targets_.pop_back();
  SDL_SetRenderTarget(renderer_, top().texture);
  applyClip();
  if (!pixels) return nullptr;
  // Blending onto a transparent target leaves colour multiplied by alpha; pictures here carry
  // straight alpha, so divide it out again.
  for (int y = 0; y < pixels->h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch;
    for (int x = 0; x < pixels->w; ++x) {
      uint8_t* p = row + x * 4;
      if (p[3] == 0 || p[3] == 255) continue;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, p[c] * 255 / p[3]));
    }
  }
  return Texture::createWithSurface(pixels, "render target");
}

SDL_Surface* SdlRenderer::capture() {
  flush();
  const Target& t = top();
  int w = t.width, h = t.height;
  if (!t.texture && window_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!t.texture && surface_) {
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // With a logical size, a null rectangle reads the whole output, bars included.
  SDL_Rect all{0, 0, w, h};
  SDL_Rect* rect = t.texture ? nullptr : &all;
  if (!t.texture) SDL_RenderSetClipRect(renderer_, nullptr);
  int lw = 0, lh = 0;
  if (!t.texture && window_) {
    // Read in output pixels: drop the logical scaling for the read.
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  int rc = SDL_RenderReadPixels(renderer_, rect, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
  if (!t.texture && window_) {
    SDL_RenderSetLogicalSize(renderer_, lw, lh);
  }
  if (!t.texture) applyClip();
  if (rc != 0) {
    logError("cannot read pixels: %s", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool SdlRenderer::screenshot(const std::string& path) {
  if (window_ && !inFrame_) {
    pendingShots_.push_back(path);
    return true;
  }
  flush();  // into the target they were drawn for
  // Always the screen, even while a render texture is being drawn.
  std::vector<Target> saved;
  while (targets_.size() > 1) {
    saved.push_back(targets_.back());
    targets_.pop_back();
  }
  if (!saved.empty()) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_Surface* s = capture();
  while (!saved.empty()) {
    targets_.push_back(saved.back());
    saved.pop_back();
  }
  if (targets_.size() > 1) SDL_SetRenderTarget(renderer_, top().texture);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) logError("cannot write screenshot %s: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  SDL_Surface* s = capture();
  if (!s) return false;
  width = s->w;
  height = s->h;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  // Rows are copied one by one because the surface's pitch may be wider than its pixels, while the
  // output is tightly packed.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, width * 4);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace engine
