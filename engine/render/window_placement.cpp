#include "engine/render/window_placement.h"

#include <algorithm>

#include "engine/platform/user_default.h"

namespace engine {

namespace {

constexpr const char* kDisplay = "window_display";
constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kFullscreen = "window_fullscreen";
// Smaller than this is not a window anyone meant to keep.
constexpr int kMinSide = 64;

bool isFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace

WindowPlacement WindowPlacement::load(const UserDefault& settings) {
  WindowPlacement p;
  p.display = settings.getIntegerForKey(kDisplay, -1);
  p.x = settings.getIntegerForKey(kX, 0);
  p.y = settings.getIntegerForKey(kY, 0);
  p.width = settings.getIntegerForKey(kWidth, 0);
  p.height = settings.getIntegerForKey(kHeight, 0);
  p.fullscreen = settings.getBoolForKey(kFullscreen, false);
  if (p.width < kMinSide || p.height < kMinSide) p.display = -1;
  return p;
}

void WindowPlacement::save(UserDefault& settings) const {
  if (!stored()) return;
  settings.setIntegerForKey(kDisplay, display);
  settings.setIntegerForKey(kX, x);
  settings.setIntegerForKey(kY, y);
  settings.setIntegerForKey(kWidth, width);
  settings.setIntegerForKey(kHeight, height);
  settings.setBoolForKey(kFullscreen, fullscreen);
}

void WindowPlacement::apply(SDL_Window* window) const {
  if (!window || !stored()) return;
  // A display unplugged since: the window opens where it would have without a placement.
  if (display >= SDL_GetNumVideoDisplays()) return;
  SDL_Rect usable{0, 0, width, height};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  const int w = std::clamp(width, kMinSide, std::max(kMinSide, usable.w));
  const int h = std::clamp(height, kMinSide, std::max(kMinSide, usable.h));
  SDL_SetWindowSize(window, w, h);
  // The old position when the window's top-left still lies on that display, else centred there.
  const bool onDisplay =
      x >= usable.x && y >= usable.y && x < usable.x + usable.w && y < usable.y + usable.h;
  if (onDisplay)
    SDL_SetWindowPosition(window, x, y);
  else
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  if (fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowPlacement::follow(SDL_Window* window) {
  if (!window) return;
  const int d = SDL_GetWindowDisplayIndex(window);
  if (d >= 0) display = d;
  fullscreen = isFullscreen(window);
  if (fullscreen) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w >= kMinSide && h >= kMinSide) {
    width = w;
    height = h;
  }
  SDL_GetWindowPosition(window, &x, &y);
  if (display < 0 && width > 0) display = 0;
}

bool WindowPlacement::toggleFullscreen(SDL_Window* window) {
  if (!window) return false;
  follow(window);
  const bool on = !isFullscreen(window);
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on && width > 0 && height > 0) {
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, x, y);
  }
  fullscreen = on;
  return on;
}

}  // namespace engine
