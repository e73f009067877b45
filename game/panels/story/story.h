#pragma once
// The scripted-dialogue player shared by the tutorial, the help pages and the story episodes. It
// plays a scene file ({"title", "scenario": [steps]}) one step per "next" tap over the battle and
// keeps every touch from what lies beneath while it runs.
//
// Use: create(), loadFile(pattern or path), setCallBack(fn), add it to the battle layer at the
// story tag, start(). The callback runs exactly once, when the last step has been read or the
// player closes the story early, whichever comes first.
#include <functional>
#include <string>

#include "engine/base/size.h"
#include "engine/base/value.h"
#include "engine/base/vec2.h"
#include "engine/event/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"

namespace engine::ui {
class Button;
}

class Story : public engine::LayerColor {
 public:
  // Shown for an entry whose file cannot be read or has no title.
  static constexpr const char* kUnknownTitle = "?????????????????";

  static Story* create();

  // A file the engine can resolve is read as it is; otherwise `name` is a catalogue pattern read
  // from "story/" with the locale code in place of "%s".
  void loadFile(const std::string& name);
  // Run once when the scene ends or is closed.
  void setCallBack(std::function<void()> fn) { callback = std::move(fn); }
  void start();
  // Plays the next step; past the last one the story ends.
  void story();

  void onExit() override;

  // ---- read by tests and the bot ----
  int getNextStep() const { return nextStep; }
  int getStepCount() const;
  std::string getTitle() const;
  bool isEnding() const { return ending; }
  // The "next" and close buttons (null once removed).
  engine::ui::Button* getNextButton() const;
  engine::ui::Button* getSkipButton() const;

  // The path of a catalogue pattern in the current locale ("story/_help_00_en.plist").
  static std::string pathOf(const std::string& pattern);
  // The title of a catalogue pattern in the current locale, or kUnknownTitle.
  static std::string titleOf(const std::string& pattern);

 protected:
  Story() = default;
  bool init();

 private:
  void showBg();
  void showSkip();
  void showNext();
  void tapNext();
  void tapSkip();
  // Stops both buttons and runs the callback; false when the story was ending already.
  bool beginEnding();

  void applyStep(const engine::ValueMap& step);
  void applyTint(const engine::ValueMap& step);
  void applyText(const engine::ValueMap& step);
  void applyName(const engine::ValueMap& step);
  // One figure layer: a frame name, its side, whether the step's shade may darken it.
  void applyFigure(const engine::ValueMap& step, const char* key, int tag, bool right,
                   bool shadeable);
  void applyBalloon(const engine::ValueMap& step);
  void applyLine(const engine::ValueMap& step);

  engine::Vec2 centre() const;

  engine::ValueMap scene;
  int nextStep = 0;
  bool ending = false;
  std::function<void()> callback;
  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;
  engine::Layer* content = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> blocker;
};
