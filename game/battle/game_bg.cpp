// The field's pictures: sky, ground, the arena's walls, background overlays and the colour filter.
#include <string>

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/sprite.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/mob_physics.h"
#include "game/state/data_manager.h"

namespace {

// Overlay pictures exist for layers 0 to 7 only, so these two numbers lie outside that range and
// get branches of their own in showBg.
constexpr int kTutorialLayer = 8;
constexpr int kFeverLayer = 10;

// Gives the common prefix of the frame names: background 3 yields "bg_3", to which callers add
// "_s.png", "_base.png" or an overlay number. The number is not padded with zeros.
std::string bgName() {
  return "bg_" + std::to_string(DataManager::getInstance()->getCurrentBgNo());
}

}  // namespace

// Run this before showBg, which finds the ground by its tag and records the layer number even when
// there is no ground, so that repeating the same number would then draw nothing. Nothing old is
// removed here, so a second call would add a second set of nodes.
void Game::showBaseBg() {
  auto* main = getMainLayer();
  const std::string bg = bgName();
  auto* sky = engine::Sprite::createWithSpriteFrameName(bg + "_s.png");
  sky->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  sky->setPosition(visibleOrigin.x + visibleSize.width / 2,
                   visibleOrigin.y + visibleSize.height - 1);
  // A strip of clouds along the top, drawn over the field and the units (z = its tag).
  main->addChild(sky, tags::kSky, tags::kSky);
  auto* ground = engine::Sprite::createWithSpriteFrameName(bg + "_base.png");
  ground->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  ground->setPosition(visibleOrigin.x + visibleSize.width / 2,
                      visibleOrigin.y + visibleSize.height);
  main->addChild(ground, tags::kGround, tags::kGround);

  auto* data = DataManager::getInstance();
  const engine::Size groundSize = ground->getContentSize();
  auto* edge = engine::Node::create();
  edge->setName("arena");
  // The ground hangs from its top edge, so half its height down is its middle, and the box centre
  // sits 60 above that. With a ground 1000 high the box is 870 high and spans 125 to 995 above the
  // ground's bottom edge.
  edge->setPosition(ground->getPositionX(), ground->getPositionY() - groundSize.height / 2 + 60);
  auto* body = engine::PhysicsBody::createEdgeBox(
      engine::Size(groundSize.width - 10, groundSize.height - 130),
      engine::PhysicsMaterial(data->getTestGDensity(), data->getTestGRestitution(),
                              data->getTestGFriction()),
      1.0f);
  body->setDynamic(false);
  body->setCategoryBitmask(physics_category::kArena);
  body->setCollisionBitmask(engine::PhysicsBody::kAllBits);
  // The walls collide with bodies of every category but ask for no contact reports.
  body->setContactTestBitmask(0);
  body->setName("arena");
  edge->setPhysicsBody(body);
  main->addChild(edge, tags::kArena, tags::kArena);
}

void Game::showBg(int layerNo) {
  // Only a change of layer redraws. A new background number with an unchanged layer number stops
  // here too, unless the field was reset first.
  if (layerNo == shownBgLayerNo) return;
  shownBgLayerNo = layerNo;
  auto* ground = dynamic_cast<engine::Sprite*>(getMainLayer()->getChildByTag(tags::kGround));
  if (!ground) return;
  ground->removeChildByTag(tags::kGroundFeverBackdrop);
  ground->removeChildByTag(tags::kGroundFeverGlow);
  for (int tag = tags::kGroundOverlayFirst; tag <= tags::kGroundOverlayLast; ++tag)
    ground->removeChildByTag(tag);
  showBgFilter(true);
  // An index of -1 starts no new character; it only redraws one that is already out, so that its
  // grey or coloured frame suits the new layer.
  showHiddenChara(-1);
  const std::string bg = bgName();
  const engine::Size size = ground->getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  if (layerNo >= 0 && layerNo <= 7) {
    // Overlays add up: layer 3 lays pictures 3, 2, 1 and 0, with picture 0 on top because it gets
    // the highest z. The tag range must hold at least eight values, or the clearing loop above
    // would miss some.
    for (int k = layerNo; k >= 0; --k) {
      auto* overlay =
          engine::Sprite::createWithSpriteFrameName(bg + "_" + std::to_string(k) + ".png");
      overlay->setPosition(centre);
      ground->addChild(overlay, tags::kGroundOverlayLast - k, tags::kGroundOverlayLast - k);
    }
  }
  if (layerNo == kTutorialLayer) {
    showBgFilter(false);
    ground->setSpriteFrame(bg + "_base.png");
    setBonusPigGray(false);
    setFeverBarFrame("main_fever_bar_1.png");
  } else if (layerNo == kFeverLayer) {
    auto* backdrop = engine::Sprite::createWithSpriteFrameName("bg_f.png");
    backdrop->setPosition(centre);
    ground->addChild(backdrop, tags::kGroundFeverBackdrop, tags::kGroundFeverBackdrop);
    auto* glow = engine::Sprite::createWithSpriteFrameName("heroes_get_bg.png");
    glow->setName("pause_obj");
    glow->setPosition(centre);
    // 60 degrees a second makes a full turn in six seconds.
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 60.0f)));
    ground->addChild(glow, tags::kGroundFeverGlow, tags::kGroundFeverGlow);
    // A node made during a pause would otherwise start spinning at once.
    if (paused) glow->pauseTree();
  } else {
    // 0..7 continue as the grey ground, as do 9 and anything past the fever layer.
    ground->setSpriteFrame(bg + "_base_g.png");
    setFeverBarFrame("main_fever_bar_1_g.png");
    // Layers 2 to 7 leave the pig's present look alone.
    if (layerNo < 2) setBonusPigGray(true);
  }
}

// The filter is made at the first call and then only shown or hidden, so it keeps the colour of
// the background that was current when it was made.
void Game::showBgFilter(bool visible) {
  auto* ground = getMainLayer()->getChildByTag(tags::kGround);
  if (!ground) return;
  auto* filter = dynamic_cast<engine::Sprite*>(ground->getChildByTag(tags::kGroundFilter));
  if (!filter) {
    filter = engine::Sprite::create();
    const engine::Size size = ground->getContentSize();
    filter->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    filter->setColor(
        DataManager::getInstance()->getBgFilterColor(DataManager::getInstance()->getCurrentBgNo()));
    filter->setOpacity(30);
    filter->setPosition(size.width / 2, size.height / 2);
    ground->addChild(filter, tags::kGroundFilter, tags::kGroundFilter);
  }
  filter->setVisible(visible);
}
