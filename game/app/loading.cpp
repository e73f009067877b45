#include "game/app/loading.h"

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/battle/game.h"
#include "game/services/native_code_launcher.h"
#include "game/state/translate_manager.h"

const std::array<const char*, 10> Loading::LOAD_IMAGE = {
    "images/story",           "images/image_",         "images/main",        "images/main_hq",
    "images/hidden",          "images/hero",           "images/hero_avatar", "images/friend",
    "images/friend_avatar_0", "images/friend_avatar_1"};

// Effects only: music streams from its file when it plays.
const std::array<const char*, 25> Loading::LOAD_SE = {
    "se/area_start.mp3",   "se/automata_attack.mp3",
    "se/automata_new.mp3", "se/boss_warning.mp3",
    "se/box_get.mp3",      "se/btn.mp3",
    "se/coin.mp3",         "se/critical.mp3",
    "se/crystal.mp3",      "se/diamond.mp3",
    "se/enemy.mp3",        "se/error.mp3",
    "se/gacha.mp3",        "se/gain_color.mp3",
    "se/lvup.mp3",         "se/maintab.mp3",
    "se/pigtap.mp3",       "se/present.mp3",
    "se/risutora.mp3",     "se/skill.mp3",
    "se/skill_get.mp3",    "se/tap.mp3",
    "se/tap2.mp3",         "se/win.mp3",
    "se/camera.mp3"};

const std::array<const char*, 6> Loading::LANGUAGE_LOCALES = {"zh-tw", "zh-cn", "ko",
                                                              "ja",    "en",    "es"};

namespace {

constexpr float kImageStepDelay = 0.3f;
constexpr float kMovieStepDelay = 0.5f;
constexpr float kBarSeconds = 0.3f;
constexpr float kStartDelay = 0.5f;
// Has to equal LOAD_IMAGE.size() + 10, the divisor in progress(); with a smaller value the bar
// would stop short of 100 and the battle would never start.
constexpr int kMovieDoneStep = 20;
constexpr const char* kImageLanguageEntry = "images/image_";
constexpr const char* kNotice =
    "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。\n合理"
    "安排时"
    "间，享受健康生活。";

engine::Label* makeLabel(const std::string& text, float size) {
  return engine::Label::createWithSystemFont(text, TranslateManager::getInstance()->getFontName(),
                                             size);
}

// Atlases whose pictures wait for their first draw: a battle shows none of them at its start
// (stories, hidden characters, avatars), and many runs never show some.
bool drawnLater(const std::string& base) {
  for (const char* later :
       {"images/story", "images/hidden", "images/hero_avatar", "images/friend_avatar_"})
    if (base.rfind(later, 0) == 0) return true;
  return false;
}

void addAtlas(const std::string& base) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist", base + ".png");
  // In a window the battle's own atlases are made ready behind the bar, not on the battle's first
  // frame; a headless run draws a frame only for a screenshot, and decodes then.
  auto* director = engine::Director::getInstance();
  engine::Renderer* renderer = director->getRenderer();
  if (!renderer || director->isHeadless() || drawnLater(base)) return;
  if (auto texture = engine::TextureCache::getInstance()->getTextureForKey(base + ".png"))
    renderer->prepare(texture.get());
}

void removeAtlas(const std::string& base) {
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(base + ".plist");
  engine::TextureCache::getInstance()->removeTextureForKey(base + ".png");
}

}  // namespace

engine::Scene* Loading::scene() {
  auto* scene = engine::Scene::create();
  scene->addChild(Loading::create());
  return scene;
}

Loading* Loading::create() {
  auto* layer = new Loading();
  layer->init();
  layer->autorelease();
  return layer;
}

bool Loading::init() {
  auto* director = engine::Director::getInstance();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
  setColor(engine::Color3B(100, 100, 100));
  setOpacity(200);
  setContentSize(visibleSize);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const engine::Vec2 o = visibleOrigin;

  auto* version = makeLabel(NativeCodeLauncher::getStoreVersionNo() + "-p", 20);
  version->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  version->setPosition(o.x + w - 10, o.y + h - 10);
  addChild(version);

  // The tiled backdrop covers the whole frame, letterbox included.
  auto* backdrop = engine::Sprite::create("bg/window_bg2.png");
  if (auto* texture = backdrop->getTexture()) {
    texture->setFilter(engine::Texture::Filter::Linear);
    texture->setWrap(engine::Texture::Wrap::Repeat);
  }
  backdrop->setTextureRect(engine::Rect(0, 0, w + 2 * o.x, h + 2 * o.y));
  backdrop->setPosition(o.x + w / 2, o.y + h / 2);
  addChild(backdrop);

  const engine::Vec2 barPosition(o.x + w / 2, o.y + h / 2 + 60);
  auto* title = engine::Sprite::create("op/loading_title.png");
  title->setPosition(barPosition + engine::Vec2(0, 190));
  addChild(title);
  auto* barFrame = engine::Sprite::create("op/loading_bar_0.png");
  barFrame->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  barFrame->setPosition(barPosition);
  addChild(barFrame);
  auto* bar = engine::ProgressTimer::create(engine::Sprite::create("op/loading_bar_1.png"));
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
  bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
  bar->setPercentage(0);
  bar->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  bar->setPosition(barPosition);
  bar->setName("timer");
  addChild(bar);

  for (const char* se : LOAD_SE) AudioManager::getInstance()->preloadEffect(se);

  load();

  auto* notice = makeLabel(kNotice, 30);
  notice->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  notice->setTextColor(engine::Color4B(255, 255, 255, 255));
  notice->setPosition(w / 2, h / 4);
  addChild(notice, 2);
  return true;
}

// Only animates the caption and loads nothing. The first callback sets the text already showing,
// so the first caption stays for a second, then one dot step comes every half second.
void Loading::load() {
  static const char* kTexts[] = {"Now Loading", "Now Loading .", "Now Loading ..",
                                 "Now Loading ..."};
  auto* label = makeLabel(kTexts[labelIndex], 24);
  label->setTextColor(engine::Color4B(255, 255, 255, 255));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  label->setPosition(visibleOrigin.x + visibleSize.width / 2 - 70,
                     visibleOrigin.y + visibleSize.height / 2 + 60);
  label->setName("label");
  addChild(label);
  auto* cycle = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                         engine::CallFunc::create([this, label] {
                                           label->setString(kTexts[labelIndex]);
                                           labelIndex = (labelIndex + 1) % 4;
                                         }));
  label->runAction(engine::RepeatForever::create(cycle));
}

void Loading::onEnter() {
  engine::LayerColor::onEnter();
  loadImage();
}

// One atlas per scheduled call, 0.3 seconds apart, so frames can be drawn in between instead of
// one long stall.
void Loading::loadImage() {
  scheduleOnce([this](float) { loadAtlasStep(); }, kImageStepDelay, "loadImage");
}

void Loading::loadAtlasStep() {
  // A late or repeated loadImage() past the last atlas has nothing left to load.
  if (stepCount < 0 || stepCount >= static_cast<int>(LOAD_IMAGE.size())) return;
  const std::string entry = LOAD_IMAGE[static_cast<size_t>(stepCount)];
  // This entry is only a prefix: with locale "ja" it loads "images/image_ja". The listed languages
  // are unloaded first, so an atlas from an earlier language does not stay in memory beside the
  // new one.
  if (entry != kImageLanguageEntry) {
    addAtlas(entry);
  } else {
    for (const char* locale : LANGUAGE_LOCALES)
      removeAtlas(std::string(kImageLanguageEntry) + locale);
    addAtlas(entry + TranslateManager::getInstance()->getLocale());
  }
  stepCount += 1;
  if (stepCount < static_cast<int>(LOAD_IMAGE.size())) {
    loadImage();
  } else if (NativeCodeLauncher::isNetworkConnected()) {
    loadMovie();
  } else {
    // No network, so the video is not waited for: jumping from 10 to 20 makes the progress() call
    // below reach 100 percent.
    stepCount = kMovieDoneStep;
  }
  progress();
}

// Polls every half second, at most ten times: stepCount goes from 10 to 20, so a video that never
// gets ready delays the battle by about 5 seconds and doesn't block it.
void Loading::loadMovie() {
  scheduleOnce(
      [this](float) {
        stepCount += 1;
        if (NativeCodeLauncher::isPreparedMovie() || stepCount >= kMovieDoneStep) {
          stepCount = kMovieDoneStep;
        } else {
          loadMovie();
        }
        progress();
      },
      kMovieStepDelay, "loadMovie");
}

void Loading::progress() {
  // Three atlases give 3 / 20, or 15 percent; all ten give 50, and the video polls share the other
  // half.
  const float percent =
      static_cast<float>(stepCount) / static_cast<float>(LOAD_IMAGE.size() + 10) * 100.0f;
  if (auto* bar = getChildByName("timer")) {
    // The previous animation may still be running; stopping it and starting from the percentage
    // now shown avoids a jump or two actions pulling on the bar.
    bar->stopAllActions();
    bar->runAction(engine::ProgressFromTo::create(kBarSeconds, bar->getPercentage(), percent));
  }
  if (percent >= 100.0f && !started) {
    started = true;
    start();
  }
}

void Loading::start() {
  // The half second outlasts the 0.3 seconds of the bar's last animation, so the player sees it
  // full before the scene changes.
  scheduleOnce([](float) { engine::Director::getInstance()->replaceScene(Game::scene()); },
               kStartDelay, "wincutin");
}
