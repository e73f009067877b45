#pragma once
// Running the application: in an SDL window with real-time frames and input, or headless with
// the software renderer, both optionally saving screenshots.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/vec2.h"
#include "engine/event/event.h"

namespace engine {

class Application;
class SdlRenderer;

struct RunOptions {
  std::string title = "Korvel";
  // The device screen the game sizes its design resolution from (Director::getFrameSize).
  int frameWidth = 720;
  int frameHeight = 1280;
  // The window in pixels; 0 fits the frame's shape into the display.
  int windowWidth = 0;
  int windowHeight = 0;
  // Stop after this much game time, or this many frames (0: until the game ends or, in a
  // window, until it is closed).
  double seconds = 0;
  int64_t frames = 0;
  // Save frames as PNG into this directory: every `screenshotEvery` seconds of game time, and
  // once at the end.
  std::string screenshotDir;
  double screenshotEvery = 0;
  // The window was closed. Default: Director::end(). The game routes it through its own exit.
  std::function<void()> onQuitRequest;
  // Runs before every frame with its dt (input a bot queues here reaches that frame).
  std::function<void(double dt)> beforeFrame;
  // Runs on every pass of the loop, also in the background where no frame runs (a stop signal
  // must be heard there too), and before each headless frame.
  std::function<void()> poll;
  // Window mode: keep the window's size, full-screen state and display in the stored user
  // settings, and open it that way next time.
  bool rememberWindow = false;
  // Window mode: drawn over each frame in window pixels before it is shown.
  std::function<void(SDL_Renderer* renderer, int width, int height)> overlay;
};

// What one SDL event means to the engine.
struct InputAction {
  enum class Kind {
    None,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    Back,
    Background,
    Foreground,
    Quit,
    Scroll,
    Key,
    Fullscreen
  };
  Kind kind = Kind::None;
  int touchId = 0;  // the mouse is touch 0; fingers are 1 and up
  Vec2 point;       // design coordinates
  Vec2 amount;      // Scroll: wheel notches, y > 0 away from the user, x > 0 to the right
  KeyCode key = KeyCode::None;  // Key: a press (or its repeat) of Space, a digit or a letter
  bool repeat = false;
};

// Maps an event: the left mouse button and fingers to touches (a press in the letterbox bars
// is ignored), Escape / Backspace / AC Back to the back key, minimising or losing focus to the
// background, restoring or regaining focus to the foreground, closing the window to a quit
// request, the mouse wheel over the design area to a scroll at the pointer, Space, digits and
// letters to key presses (repeats flagged), F11 to a change between window and full screen.
// `mouseDown` tracks whether the mouse is pressed.
InputAction translateEvent(const SDL_Event& event, const SdlRenderer& renderer, bool& mouseDown);
// Tells the Director where the mouse pointer is (in design space, or outside the design area),
// from mouse motion and the pointer leaving the window.
void trackPointer(const SDL_Event& event, const SdlRenderer& renderer);
// Hands one action to the Director (input is delivered at the start of the next frame) or to the
// application's lifecycle steps, as the window loop does.
void deliverAction(const InputAction& action, Application& app, const RunOptions& options);

// Opens the window, launches the application and runs frames until the game ends (or the
// options' time is up). Returns 0, or 1 when the window, the launch or a screenshot failed.
int runWindowed(Application& app, const RunOptions& options);
// The headless loop with the software renderer: draws only the frames it saves.
int runHeadless(Application& app, const RunOptions& options);

}  // namespace engine
