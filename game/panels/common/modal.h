#pragma once
// The base of every pop-up window: dims the battle, keeps every touch from what lies beneath,
// shows a window rectangle with an optional close button, closes on a tap outside the window
// and runs a close callback.
//
// Touches: the blocker listens bound to the modal itself, so the window's own controls (drawn
// above it, in `contentLayer`) are served before it and everything beneath it after it, i.e.
// never. A subclass therefore adds its buttons inside `getChildLayer()` and they just work.
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/color.h"
#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/event/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"

class Modal : public engine::LayerColor {
 public:
  // Tag and z of the close button's menu in the content layer.
  static constexpr int kCloseButtonTag = 10000;
  // Name of the window rectangle in the content layer.
  static constexpr const char* kWindowName = "win";

  static Modal* create();

  // The window rectangle at the visible centre.
  virtual void createWindow(const engine::Size& size, bool withClose);
  // The window rectangle (named "win") at `position` of the content layer and, if asked, the
  // close button near its right edge.
  virtual void createWindow(const engine::Size& size, const engine::Vec2& position, bool withClose);

  engine::Layer* getChildLayer() const { return contentLayer; }
  // A fresh empty content layer in place of the old one (to rebuild a window's contents).
  void initLayer();

  // What the player's close paths do (close button, tap outside, back key): nothing when the
  // window is already closing; else clears the flag first, so no second tap can run the callback
  // again, then runs the callback, then closes.
  void requestClose();
  // Closes without the callback; a second call does nothing.
  void close();
  void execCloseCallback();

  void setCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }
  void setVisibleCloseBtn(bool visible);
  void setTapClose(bool on) { tapClose = on; }
  void setWindowOpacity(int opacity) { windowOpacity = opacity; }
  void setWindowColor(const engine::Color3B& color) { windowColor = color; }
  bool getCloseOkFlg() const { return closeOkFlg; }

  // `fn` wrapped so that it runs only while this window is open: an answer that arrives after
  // the window started closing or was removed (a server-time reply, a video's end) is dropped.
  template <class F>
  auto whileOpen(F fn) {
    std::weak_ptr<bool> live = open_;
    return [live, fn](auto&&... args) {
      auto flag = live.lock();
      if (flag && *flag) fn(std::forward<decltype(args)>(args)...);
    };
  }

  void onEnter() override;
  void onExit() override;
  // Grows the window downwards, before drawing, until the buttons along its lower edge stand
  // inside it.
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
             uint8_t parentOpacity, const engine::Color3B& parentColor) override;
  // The same fitting alone: the window grown over its edge buttons, its band shown for a title.
  void fitWindow() const;

 protected:
  Modal() = default;
  ~Modal() override;
  // The base set-up: every default of the fields below, the blocker, the backdrop and the
  // popping content layer. Subclasses call it first and then build their window.
  virtual bool init();

  engine::Layer* contentLayer = nullptr;
  bool closeOkFlg = true;
  bool tapClose = true;
  int windowOpacity = 200;
  engine::Color3B windowColor = engine::Color3B(255, 255, 255);
  std::function<void()> closeCallback;

 private:
  void addBlocker();
  void addBackdrop();
  void popContentLayer();
  // The closing animation; the modal removes itself 0.3 s later.
  void startClosing();
  bool isOutsideWindow(const engine::Vec2& worldPoint) const;

  engine::RefPtr<engine::EventListenerTouchOneByOne> blocker_;
  // True while the window is in the scene and not closing.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
};
