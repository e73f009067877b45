#pragma once
// The settings tab: the music, effects and reminder switches (kept in the stored user settings
// and obeyed at once), the login-bonus entry, the statistics window and, in Japanese, the legal
// notice. Created once with the footer and slid in and out.
//
// Split: setting.cpp (the panel and its switches), statistics_window.cpp, setting_legal.cpp,
// setting_desktop.cpp (the number notation and the keys page).
#include <string>

#include "engine/base/vec2.h"
#include "engine/scene/layer_color.h"

class Game;

class Setting : public engine::LayerColor {
 public:
  // `game` is the battle layer the tab belongs to (its parent once added).
  static Setting* create(Game* game);

  void showScrollView();
  void showCloseBtn();
  void showBtn();
  void showLoginBtn();
  void showStatisticsWindow();
  // The legal notice button, in the Japanese locale only.
  void kiyaku();
  void kiyakuWebView();

  // What the three switches do when tapped.
  void tapMusic();
  void tapEffects();
  void tapPush();
  void tapLogin();
  // The number notation switch: the next form, stored and shown on every figure at once.
  void tapNumbers();
  // The page of keyboard keys.
  void showKeysWindow();

  // The stored switches ("key_sound", "key_se", "key_push"; default on).
  static bool isOn(const std::string& key);

 protected:
  explicit Setting(Game* owner) : game(owner) {}
  bool init();

 private:
  engine::Vec2 centre() const;
  // A switch or button at `pos` with its caption beneath; `tag` is on the panel.
  engine::Node* addButton(const std::string& frame, const engine::Vec2& pos, int tag,
                          const std::string& caption, bool translated, void (Setting::*onTap)());
  // Shows the cross over a switch when its setting is off.
  void showSwitch(int tag, const std::string& key);
  static void store(const std::string& key, bool on);
  void showDesktopBtns();
  void showNumbersSample();

  Game* game = nullptr;
};
