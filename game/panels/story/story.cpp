#include "game/panels/story/story.h"

#include <utility>

#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr uint8_t kDimAlpha = 150;
// The frame line sits this far above the centre; the figures hang from it, their pictures cut
// where the line crosses them (312 below their top), so the line reads as the frame's lower edge
// on every screen height.
constexpr float kLineAboveCentre = 170.0f;
constexpr float kFigureAboveLine = 312.0f;
const engine::Color3B kShade(100, 100, 100);
const engine::Color3B kTextColor(51, 51, 51);
const engine::Color3B kNextTint(113, 185, 200);
constexpr float kSkipDelay = 0.5f;
constexpr float kNextDelay = 1.0f;
constexpr float kSlideSeconds = 0.5f;
// Must stay longer than kSlideSeconds: the content is out of view after 0.5 seconds and the node
// goes at 0.9. A shorter value would cut the slide off.
constexpr float kRemoveAfter = 0.9f;

// Tells a missing key from an empty value. Missing returns false and leaves `out` alone, which the
// steps take as "keep what is shown"; an empty string returns true, which they take as "remove
// it".
bool hasString(const engine::ValueMap& step, const char* key, std::string* out) {
  auto it = step.find(key);
  if (it == step.end()) return false;
  *out = it->second.asString();
  return true;
}

// A missing key counts as 0, so flags such as "balloon" or "r_shade" are off unless a step sets
// them to 1.
int intOf(const engine::ValueMap& step, const char* key) {
  auto it = step.find(key);
  return it == step.end() ? 0 : it->second.asInt();
}

}  // namespace

Story* Story::create() {
  auto* story = new Story();
  if (!story->init()) {
    delete story;
    return nullptr;
  }
  story->autorelease();
  return story;
}

bool Story::init() {
  if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
  auto* director = engine::Director::getInstance();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();

  // Bound to this node: the story's own buttons, drawn above it, are served first, and every
  // touch they leave is claimed here, so nothing beneath the story ever sees one.
  blocker = engine::EventListenerTouchOneByOne::create();
  blocker->setSwallowTouches(true);
  blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker.get(), this);

  // Everything visible hangs on this one layer, so the opening and the slide out move it as a
  // whole while the story node stays in place and keeps claiming touches.
  content = engine::Layer::create();
  addChild(content, tags::story::kContent, tags::story::kContent);
  // Pops in within 0.2 seconds: from a tenth of the size to slightly too large, then back to
  // normal.
  content->setScale(0.1f);
  content->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                              engine::ScaleTo::create(0.1f, 1.0f)));
  showBg();
  showSkip();
  showNext();
  return true;
}

engine::Vec2 Story::centre() const {
  return engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                      visibleOrigin.y + visibleSize.height / 2);
}

// The current locale is put into the pattern, which is how each language gets its own file.
std::string Story::pathOf(const std::string& pattern) {
  return "story/" + Utils::format(pattern, TranslateManager::getInstance()->getLocale());
}

// Reads the title straight from a file without touching the loaded scene. A missing file, a
// missing title and an empty one all give kUnknownTitle, whereas getTitle gives an empty string
// when the loaded scene has none.
std::string Story::titleOf(const std::string& pattern) {
  auto* files = engine::Director::getInstance()->getFileUtils();
  const std::string path = pathOf(pattern);
  if (!files->isFileExist(path)) return kUnknownTitle;
  engine::ValueMap map = files->getValueMapFromFile(path);
  auto it = map.find("title");
  if (it == map.end() || it->second.asString().empty()) return kUnknownTitle;
  return it->second.asString();
}

// A name that exists as a file is used as it stands; otherwise it is treated as a pattern for
// pathOf. Loading also rewinds to the first step.
void Story::loadFile(const std::string& name) {
  auto* files = engine::Director::getInstance()->getFileUtils();
  const std::string path = files->isFileExist(name) ? name : pathOf(name);
  scene = files->getValueMapFromFile(path);
  nextStep = 0;
}

int Story::getStepCount() const {
  auto it = scene.find("scenario");
  return it == scene.end() ? 0 : static_cast<int>(it->second.asValueVector().size());
}

std::string Story::getTitle() const {
  auto it = scene.find("title");
  return it == scene.end() ? std::string() : it->second.asString();
}

// Gives null once onExit has dropped the content, so callers have to test the result.
engine::ui::Button* Story::getNextButton() const {
  if (!content) return nullptr;
  return dynamic_cast<engine::ui::Button*>(content->getChildByTag(tags::story::kNext));
}

engine::ui::Button* Story::getSkipButton() const {
  if (!content) return nullptr;
  return dynamic_cast<engine::ui::Button*>(content->getChildByTag(tags::story::kSkip));
}

void Story::start() {
  // A scene without steps shows its frame and ends at the first "next".
  if (getStepCount() > 0) story();
}

// nextStep carries the whole progress. With three steps, start applies step 0 and two taps apply 1
// and 2, leaving nextStep at 3. The next tap finds it equal to the count, raises it to 4 and ends
// the story; calls after that return at the "greater than" test.
void Story::story() {
  if (!content) return;
  const int count = getStepCount();
  if (nextStep < count) {
    applyStep(scene.at("scenario").asValueVector()[static_cast<size_t>(nextStep)].asValueMap());
    ++nextStep;
    return;
  }
  if (nextStep > count) return;
  ++nextStep;
  if (!beginEnding()) return;
  // Only the content slides up. The story node stays until RemoveSelf, so its touch blocker still
  // covers the game during the slide.
  content->runAction(
      engine::MoveBy::create(kSlideSeconds, engine::Vec2(0, visibleSize.height + visibleOrigin.y)));
  runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveAfter),
                                     engine::RemoveSelf::create()));
}

// The common gate of both endings: the first call returns true and does the work, later ones
// return false, so only one closing animation is started.
bool Story::beginEnding() {
  if (ending) return false;
  ending = true;
  // The opening timers may still be pending when the story ends early; left running, they would
  // fire during the closing animation.
  unschedule("enableSkip");
  unschedule("enableNext");
  if (auto* next = getNextButton()) next->setEnabled(false);
  if (auto* skip = getSkipButton()) skip->setEnabled(false);
  // Moved out first: whatever the callback does, it can never run a second time.
  std::function<void()> fn = std::move(callback);
  // A moved-from std::function may hold anything, so it is emptied explicitly.
  callback = nullptr;
  // Called before the closing animation begins, while the story is still on screen.
  if (fn) fn();
  return true;
}

void Story::tapNext() {
  if (ending) return;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  story();
}

void Story::tapSkip() {
  if (ending) return;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  if (!beginEnding()) return;
  // Squashes the whole node flat, then narrows it to a small dot, 0.1 seconds each, and removes
  // it.
  runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.0f, 0.1f),
                                     engine::ScaleTo::create(0.1f, 0.1f),
                                     engine::RemoveSelf::create()));
}

// The content is built only in init, so a story serves for one showing. Clearing the pointer makes
// the button getters and story() do nothing from here on.
void Story::onExit() {
  if (content) {
    content->removeFromParent();
    content = nullptr;
  }
  engine::TextureCache::getInstance()->removeTextureForKey("images/story.png");
  engine::LayerColor::onExit();
}

// ---- the frame ----------------------------------------------------------------------------------

void Story::showBg() {
  // The visible size plus the origin's margin on both sides covers the strips outside the visible
  // area too: 640 visible with an origin of 64 gives 768.
  const float coverW = visibleSize.width + 2 * visibleOrigin.x;
  const float coverH = visibleSize.height + 2 * visibleOrigin.y;
  auto* tile = engine::Sprite::create("bg/window_bg2.png");
  // The rectangle set below may be larger than the picture; Repeat makes the texture tile across
  // it instead of smearing its edge pixels.
  if (auto* texture = tile->getTexture()) {
    texture->setFilter(engine::Texture::Filter::Linear);
    texture->setWrap(engine::Texture::Wrap::Repeat);
  }
  tile->setTextureRect(engine::Rect(0, 0, coverW, coverH));
  tile->setPosition(centre());
  // Apart from this tile at -1, the children use their tag as draw order as well, so changing a
  // value in tags::story also changes what covers what.
  content->addChild(tile, -1, tags::story::kTile);

  content->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha), coverW, coverH),
                    tags::story::kTint, tags::story::kTint);

  content->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), coverW, 500),
                    tags::story::kBottomBand, tags::story::kBottomBand);
  auto* top = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), coverW, 90);
  // A colour layer is placed by its lower left corner, so the band's top edge meets the top of the
  // visible area.
  top->setPosition(0, visibleOrigin.y + visibleSize.height - 90);
  content->addChild(top, tags::story::kTopBand, tags::story::kTopBand);
}

void Story::showSkip() {
  auto* skip =
      engine::ui::Button::create("window_x.png", "", "", engine::ui::Button::TextureResType::PLIST);
  skip->setPosition(engine::Vec2(visibleOrigin.x + visibleSize.width - 60,
                                 visibleOrigin.y + visibleSize.height - 90));
  skip->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) tapSkip();
  });
  skip->setEnabled(false);
  content->addChild(skip, tags::story::kSkip, tags::story::kSkip);
  // The button is looked up when the timer fires, not captured, because the content may have been
  // removed by then.
  scheduleOnce(
      [this](float) {
        if (auto* b = getSkipButton(); b && !ending) b->setEnabled(true);
      },
      kSkipDelay, "enableSkip");
}

void Story::showNext() {
  // A bare button the size of its plate: the tint belongs to the plate, not to the tap picture.
  auto* plate = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  plate->setColor(kNextTint);
  auto* next = engine::ui::Button::create();
  next->setContentSize(plate->getContentSize());
  plate->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
  next->addChild(plate);
  auto* tapPicture = engine::Sprite::createWithSpriteFrameName("story_tap.png");
  tapPicture->setPosition(plate->getPosition());
  next->addChild(tapPicture);
  next->setPosition(engine::Vec2(visibleOrigin.x + visibleSize.width - 140, centre().y - 250));
  next->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) tapNext();
  });
  next->setEnabled(false);
  content->addChild(next, tags::story::kNext, tags::story::kNext);
  // Next opens later than skip, at 1.0 second against 0.5, so a hasty tap cannot pass the first
  // step at once.
  scheduleOnce(
      [this](float) {
        if (auto* b = getNextButton(); b && !ending) b->setEnabled(true);
      },
      kNextDelay, "enableNext");
}

// ---- one step -----------------------------------------------------------------------------------

void Story::applyStep(const engine::ValueMap& step) {
  // The order of these calls does not decide what lies in front, since each child's draw order is
  // its tag.
  applyTint(step);
  applyText(step);
  applyName(step);
  applyFigure(step, "r_chara", tags::story::kRightChara, true, true);
  applyFigure(step, "r_look", tags::story::kRightLook, true, true);
  applyFigure(step, "r_emotion", tags::story::kRightEmotion, true, false);
  applyFigure(step, "l_chara", tags::story::kLeftChara, false, true);
  applyFigure(step, "l_look", tags::story::kLeftLook, false, true);
  applyFigure(step, "l_emotion", tags::story::kLeftEmotion, false, false);
  applyBalloon(step);
  applyLine(step);
}

// All three channels are needed; with one missing, the previous tint stays.
void Story::applyTint(const engine::ValueMap& step) {
  if (!step.count("color_r") || !step.count("color_g") || !step.count("color_b")) return;
  content->removeChildByTag(tags::story::kTint);
  // Clamped before the cast, because uint8_t would wrap: 300 becomes 255 here, but would turn into
  // 44 without the clamp.
  const auto channel = [&](const char* key) {
    const int v = intOf(step, key);
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  content->addChild(
      engine::LayerColor::create(
          engine::Color4B(channel("color_r"), channel("color_g"), channel("color_b"), kDimAlpha),
          visibleSize.width + 2 * visibleOrigin.x, visibleSize.height + 2 * visibleOrigin.y),
      tags::story::kTint, tags::story::kTint);
}

void Story::applyText(const engine::ValueMap& step) {
  std::string text;
  if (!hasString(step, "text", &text)) return;
  content->removeChildByTag(tags::story::kText);
  if (text.empty()) return;
  // The scene text holds a backslash followed by an n, which is turned into a real line break
  // here.
  Utils::strReplace(text, "\\n", "\n");
  auto* label =
      engine::Label::createWithSystemFont(text, TranslateManager::getInstance()->getFontName(), 22,
                                          engine::Size(450, 0), engine::TextHAlignment::LEFT);
  label->setTextColor(engine::Color4B(kTextColor, 255));
  // Anchored at its top edge, so longer texts grow downwards from the same first line.
  label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  label->setPosition(centre() + engine::Vec2(0, -90));
  content->addChild(label, tags::story::kText, tags::story::kText);
}

void Story::applyName(const engine::ValueMap& step) {
  std::string name;
  if (!hasString(step, "name", &name)) return;
  content->removeChildByTag(tags::story::kName);
  if (name.empty()) return;
  auto* plate = engine::Sprite::createWithSpriteFrameName("story_name.png");
  plate->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  plate->setPosition(centre() + engine::Vec2(-283, -60));
  auto* label =
      engine::Label::createWithSystemFont(name, TranslateManager::getInstance()->getFontName(), 20);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setPosition(30, plate->getContentSize().height / 2);
  // The name is a child of its plate, so removing the plate by tag takes both away.
  plate->addChild(label);
  content->addChild(plate, tags::story::kName, tags::story::kName);
}

void Story::applyFigure(const engine::ValueMap& step, const char* key, int tag, bool right,
                        bool shadeable) {
  std::string frame;
  if (!hasString(step, key, &frame)) return;
  content->removeChildByTag(tag);
  if (frame.empty()) return;
  auto* figure = engine::Sprite::createWithSpriteFrameName(frame);
  const float top = centre().y + kLineAboveCentre + kFigureAboveLine;
  if (right) {
    figure->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    // At the screen's edges rather than the widest design's: on a narrower screen a figure
    // placed for 768 would be cut to half its width.
    figure->setPosition(visibleOrigin.x + visibleSize.width, top);
  } else {
    figure->setFlippedX(true);
    figure->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    figure->setPosition(visibleOrigin.x, top);
  }
  if (shadeable && intOf(step, right ? "r_shade" : "l_shade") == 1) figure->setColor(kShade);
  content->addChild(figure, tag, tag);
}

// Rebuilt on every step, so a step without "balloon" gets the unflipped picture again.
void Story::applyBalloon(const engine::ValueMap& step) {
  content->removeChildByTag(tags::story::kBalloon);
  auto* balloon = engine::Sprite::createWithSpriteFrameName("story_balloon.png");
  balloon->setPosition(centre() + engine::Vec2(0, -110));
  if (intOf(step, "balloon") == 1) balloon->setFlippedX(true);
  content->addChild(balloon, tags::story::kBalloon, tags::story::kBalloon);
}

void Story::applyLine(const engine::ValueMap& step) {
  auto* line = content->getChildByTag(tags::story::kLine);
  if (!line) {
    line = engine::Sprite::createWithSpriteFrameName("story_line.png");
    line->setPosition(centre() + engine::Vec2(0, kLineAboveCentre));
    content->addChild(line, tags::story::kLine, tags::story::kLine);
  }
  if (intOf(step, "line") == 1) line->setFlippedX(true);
}
