// Cut-ins: the boss warning, the new area, the area clear, the colour gain, and their dimmer.
#include <cstdio>
#include <string>

#include "engine/action/actions.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"

namespace {

// Frames run from txt_cutin_n_0 to txt_cutin_n_13, so this must match the pictures available.
constexpr int kGainColorPictures = 14;
// The planet's icon in the area cut-in: in the circle at the left of the title picture, so the
// name, which starts 110 left of the title's centre, never runs across it.
constexpr float kPlanetIconX = 90.0f;
constexpr float kPlanetIconScale = 0.9f;

}  // namespace

// Adds the camera layer's vertical offset to the middle of the visible area; without that layer
// the offset counts as 0.
engine::Vec2 Game::cutinCentre() const {
  const auto* camera = getChildByTag(tags::kCameraLayer);
  const float cameraY = camera ? camera->getPositionY() : 0.0f;
  return engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                      visibleOrigin.y + visibleSize.height / 2 + cameraY);
}

// The text enters from the left and leaves to the right within 0.8 seconds, while two bands cross
// the other way for one second. All three share one tag, so each removes itself at the end instead
// of being looked up.
void Game::bossCutin() {
  AudioManager::getInstance()->playSE("se/boss_warning.mp3");
  const engine::Vec2 c = cutinCentre() + engine::Vec2(0, 200);
  const float w = visibleSize.width;
  auto* text = engine::Sprite::createWithSpriteFrameName("txt_cutin_b_1.png");
  text->setPosition(c.x - w / 2, c.y);
  addChild(text, tags::kBossCutin, tags::kBossCutin);
  text->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.1f, c), engine::DelayTime::create(0.4f),
      engine::MoveTo::create(0.3f, engine::Vec2(c.x + w, c.y)), engine::RemoveSelf::create()));
  for (float dy : {70.0f, -70.0f}) {
    auto* band = engine::Sprite::createWithSpriteFrameName("txt_cutin_b_0.png");
    band->setFlippedX(true);
    band->setPosition(c.x + w / 2, c.y + dy);
    addChild(band, tags::kBossCutin, tags::kBossCutin);
    band->runAction(engine::Sequence::create(
        engine::MoveTo::create(1.0f, engine::Vec2(c.x - w - 400, c.y + dy)),
        engine::RemoveSelf::create()));
  }
}

// The title drops in from above while the name slides in from the right; both hold for a second
// and leave upwards. Each takes 0.5 + 1.0 + 0.5 = 2 seconds, the same as the dimmer, so a change
// to one timing must be made to all three.
void Game::slideTitleCutin(const std::string& sound, const std::string& text, float fontSize) {
  auto* data = DataManager::getInstance();
  AudioManager::getInstance()->playSE(sound);
  showCutinBg(2.0f);
  const engine::Vec2 c = cutinCentre();
  const int bgNo = data->getCurrentBgNo();
  auto* title = engine::Sprite::createWithSpriteFrameName("txt_cutin_a.png");
  title->setColor(data->getPlanetColor(bgNo));
  char planet[40];
  // Padded to two digits: background 3 gives "planet_area_03.png".
  std::snprintf(planet, sizeof planet, "planet_area_%02d.png", bgNo);
  auto* icon = engine::Sprite::createWithSpriteFrameName(planet);
  icon->setPosition(kPlanetIconX, title->getContentSize().height / 2);
  icon->setScale(kPlanetIconScale);
  title->addChild(icon);
  // A full title height above the top edge keeps the whole picture out of sight at first, as its
  // position is its middle.
  title->setPosition(c.x, c.y + visibleSize.height / 2 + title->getContentSize().height);
  addChild(title, tags::kAreaCutinPicture, tags::kAreaCutinPicture);
  title->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.5f, engine::Vec2(c.x, c.y + 350)), engine::DelayTime::create(1.0f),
      engine::MoveBy::create(0.5f, engine::Vec2(0, visibleSize.height)),
      engine::RemoveSelf::create()));

  // A width of 420 with height 0 wraps long names and lets the label grow as tall as it needs.
  auto* name = engine::Label::createWithSystemFont(
      text, TranslateManager::getInstance()->getFontName(), fontSize, engine::Size(420, 0));
  // Anchored at the lower left, so every name starts at the same x whatever its length.
  name->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  name->setPosition(c.x + visibleSize.width / 2, c.y + 340);
  addChild(name, tags::kAreaCutinName, tags::kAreaCutinName);
  name->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Vec2(c.x - 110, c.y + 350)),
                               engine::DelayTime::create(1.0f),
                               engine::MoveBy::create(0.5f, engine::Vec2(0, visibleSize.height)),
                               engine::RemoveSelf::create()));
}

// The name is looked up by background number, for example "bg_name_3", while areaClearCutin prints
// the area number in a fixed text.
void Game::areaCutin() {
  char key[32];
  std::snprintf(key, sizeof key, "bg_name_%d", DataManager::getInstance()->getCurrentBgNo());
  slideTitleCutin("se/area_start.mp3", TranslateManager::getInstance()->getString(key), 26);
}

void Game::areaClearCutin() {
  char text[48];
  std::snprintf(text, sizeof text, "AREA %d CLEAR !!", DataManager::getInstance()->getArea());
  slideTitleCutin("se/area_start.mp3", text, 26);
}

// Shows the pictures one after another, 0.05 seconds apart, each shrinking from 1.5 to 0.8, and
// then slides them all out to the left together.
void Game::gainColorCutin() {
  AudioManager::getInstance()->playSE("se/gain_color.mp3");
  showCutinBg(1.6f);
  const engine::Vec2 c = cutinCentre() + engine::Vec2(0, 200);
  for (int i = 0; i < kGainColorPictures; ++i) {
    auto* picture =
        engine::Sprite::createWithSpriteFrameName("txt_cutin_n_" + std::to_string(i) + ".png");
    picture->setPosition(c);
    // Hidden until its Show action runs; otherwise all the pictures would be visible from the
    // start.
    picture->setVisible(false);
    picture->setScale(1.5f);
    addChild(picture, tags::kGainColorCutin, tags::kGainColorCutin);
    const float step = 0.05f;
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(i) * step), engine::Show::create(),
        engine::ScaleTo::create(0.1f, 0.8f),
        engine::DelayTime::create(static_cast<float>(10 - i) * step + 0.5f),
        engine::MoveBy::create(0.4f, engine::Vec2(-visibleSize.width, 0)),
        engine::RemoveSelf::create()));
  }
}

// Builds a tinted sheet the size of the visible area with a repeating pattern on it. It is
// returned without a parent, so the caller has to add it.
engine::Sprite* Game::makeTiledCover(const engine::Color3B& color, uint8_t opacity) const {
  auto* cover = engine::Sprite::create();
  cover->setTextureRect(engine::Rect(0, 0, visibleSize.width, visibleSize.height));
  cover->setColor(color);
  cover->setOpacity(opacity);
  cover->setPosition(visibleOrigin.x + visibleSize.width / 2,
                     visibleOrigin.y + visibleSize.height / 2);
  auto* tile = engine::Sprite::create("bg/window_bg2.png");
  if (auto* texture = tile->getTexture()) {
    texture->setFilter(engine::Texture::Filter::Linear);
    // The rectangle set next is as large as the screen; repeat wrapping fills it with copies of
    // the tile instead of stretching its edge.
    texture->setWrap(engine::Texture::Wrap::Repeat);
    tile->setTextureRect(engine::Rect(0, 0, visibleSize.width, visibleSize.height));
    tile->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    cover->addChild(tile);
  }
  return cover;
}

void Game::showCutinBg(float seconds) {
  // An open window gets no dimmer, though the cut-in's pictures still run.
  if (getChildByTag(tags::kModalWindow)) return;
  // Replacing the old dimmer keeps two from darkening the field at once and gives the new cut-in
  // its full time.
  removeChildByTag(tags::kCutinDimmer);
  auto* dimmer = makeTiledCover(engine::Color3B(70, 70, 70), 200);
  addChild(dimmer, tags::kCutinDimmer, tags::kCutinDimmer);
  dimmer->runAction(
      engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
}
