#pragma once
// Where the window was: its size in windowed mode, its position, the display it was on and
// whether it filled the screen. Kept in the stored user settings between runs.
#include <SDL.h>

namespace engine {

class UserDefault;

struct WindowPlacement {
  int display = -1;  // -1: never stored
  int x = 0, y = 0;  // windowed position, in screen coordinates
  int width = 0, height = 0;
  bool fullscreen = false;

  bool stored() const { return display >= 0 && width > 0 && height > 0; }

  static WindowPlacement load(const UserDefault& settings);
  void save(UserDefault& settings) const;
  // Applies a stored placement to a new window: the display (when it still exists), the size
  // (cut to the display's usable area), the position (when it is still on that display) and
  // full screen. Does nothing for a placement never stored.
  void apply(SDL_Window* window) const;
  // Follows the window: the windowed size and position only while it is not full screen.
  void follow(SDL_Window* window);
  // Switches between the window and the desktop's full screen, back to the windowed size and
  // place it follows (not every video driver restores them); true when full screen now.
  bool toggleFullscreen(SDL_Window* window);
};

}  // namespace engine
