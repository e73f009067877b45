#include "game/battle/mob.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/box.h"
#include "game/battle/coin.h"
#include "game/battle/crystal_seed.h"
#include "game/battle/diamond.h"
#include "game/battle/game.h"
#include "game/battle/unit_body.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

// The attacker index of a skill blow that comes from the "all_attack" event (a meteor's is its
// own index).
constexpr int kAllAttackIndex = 7;

// The cache is asked first so that a missing picture is logged once per name and comes back as
// null, which callers treat as "keep what is shown" or "leave this frame out".
engine::SpriteFrame* frameOrNull(const std::string& name) {
  auto* cache = engine::SpriteFrameCache::getInstance();
  if (!cache->hasSpriteFrame(name)) {
    engine::logOnce("mob-frame:" + name, "mob frame %s is missing", name.c_str());
    return nullptr;
  }
  return cache->getSpriteFrameByName(name);
}

}  // namespace

// clang-format off
const MobPhysicsSetting Mob::PHYSICS_SETTINGS[kMobPhysicsRowNum] = {
    // density restitution friction mass velocityLimit moveImpulse(x, y) collisionImpulse(x, y)
    // targetCollisionImpulse(x, y) moveTime
    {0.1f, 0.5f, 0.5f, 1, 100, 120, 100,  50, 100,  20,  20, 4},
    {0.1f, 0.5f, 0.5f, 3, 100, 130,  20,  20,  10, 100,  30, 5},
    {0.1f, 0.5f, 0.5f, 1, 100,  30, 100,  60,   0, 100,   0, 2},
    {0.1f, 0.5f, 0.5f, 1, 100,  30,  60,  60,  30,  30,  10, 4},
    {0.1f, 0.5f, 0.5f, 3, 100, 120, 100, 100,  20, 170,  20, 4},
    {0.1f, 0.5f, 0.5f, 4, 100, 200,  10, 100,   0, 180, 140, 6},
    {0.1f, 0.5f, 0.5f, 3, 100, 120, 100, 100,  20, 230,   0, 2},
    {0.1f, 0.5f, 0.5f, 4,  80, 200, 150, 100,   0, 200,  60, 2},
    {0.1f, 0.5f, 0.5f, 1, 100,  20,  50,  50, 100,   0,   0, 4},
    {0.1f, 0.5f, 0.5f, 1, 100,  20,  50,  50, 100,   0,   0, 4},
    {0.1f, 0.5f, 0.5f, 1, 100,  20,  50,  50, 100,   0,   0, 1},
};
// clang-format on

std::string Mob::getFileName(int no, const std::string& suffix, MobType type) {
  char buf[128];
  const int bg = DataManager::getInstance()->getCurrentBgNo();
  switch (type) {
    case MobType::Zako:
      std::snprintf(buf, sizeof buf, "bg_%d_m_z_%d_%s.png", bg, no, suffix.c_str());
      break;
    case MobType::Boss:
      std::snprintf(buf, sizeof buf, "bg_%d_m_b_%d_%s.png", bg, no, suffix.c_str());
      break;
    case MobType::Fever:
      std::snprintf(buf, sizeof buf, "enemy_s_00_%s.png", suffix.c_str());
      break;
    case MobType::CatBoss:
      std::snprintf(buf, sizeof buf, "enemy_s_01_%s.png", suffix.c_str());
      break;
  }
  return buf;
}

Mob* Mob::create(int no, MobType type) {
  auto* mob = new Mob();
  if (!mob->initWithType(no, type)) {
    // The object has not been autoreleased yet, so this gives up its only reference.
    mob->release();
    return nullptr;
  }
  mob->autorelease();
  return mob;
}

bool Mob::initWithType(int n, MobType type) {
  auto* data = DataManager::getInstance();
  // Integer division gives a head start of 0, 1 or 2 seconds, so mobs that appear together do not
  // hop in step. With a moveTime of 4 the first hop comes after about 2 to 4 seconds.
  moveElapsed = static_cast<float>((rnd() % 30) / 10);
  hp = 0;
  maxHp = 0;
  escaped = false;
  setNo(n);
  // The type is passed on explicitly because mobType is not set until the frame has been found.
  const std::string name = getFileName(n, "0", type);
  int row = data->getMobPhysicsType(name);
  // An unknown picture is a content error; a row outside the table would read past it.
  if (row < 0 || row >= kMobPhysicsRowNum) {
    engine::logOnce("mob-physics:" + name, "no physics row %d for %s", row, name.c_str());
    row = 0;
  }
  setPhysicsType(row);
  // A new boss clears the flag that death() sets when a boss is killed.
  if (type == MobType::Boss || type == MobType::CatBoss) data->setBossKillFlg(false);
  engine::SpriteFrame* frame = frameOrNull(name);
  if (!frame) return false;
  setSpriteFrame(frame);
  mobType = type;
  scheduleUpdate();
  return true;
}

const MobPhysicsSetting& Mob::getSetting() const {
  return PHYSICS_SETTINGS[physicsType];
}

bool Mob::isBoss() const {
  return mobType == MobType::Boss || mobType == MobType::CatBoss;
}

engine::Vec2 Mob::getTargetCollisionImpulse() const {
  const auto& s = getSetting();
  return engine::Vec2(s.targetCollisionImpulseX, s.targetCollisionImpulseY);
}

void Mob::onEnter() {
  engine::Sprite::onEnter();
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // A listener left from an earlier entry is dropped first, or one all-attack event would hit this
  // mob twice.
  if (allAttackListener) dispatcher->removeEventListener(allAttackListener);
  allAttackListener = dispatcher->addCustomEventListener(
      events::kAllAttack, [this](engine::EventCustom*) { explosion(); });
  setPhysicsBody(getPB());
  // The flag has to be cleared before runAnimation(), which does nothing for a dead mob.
  dead = 0;
  runAnimation();
}

void Mob::onExit() {
  if (allAttackListener) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(allAttackListener);
    allAttackListener = nullptr;
  }
  engine::Sprite::onExit();
}

// All three kinds currently end in getPBNormal(), so a boss differs from an ordinary mob only by
// its table row and picture size.
engine::PhysicsBody* Mob::getPB() {
  if (mobType == MobType::Fever) return getPBFever(physicsType);
  if (isBoss()) return getPBBoss(physicsType);
  return getPBNormal(physicsType);
}

engine::PhysicsBody* Mob::getPBNormal(int row) {
  const auto& s = PHYSICS_SETTINGS[row];
  auto* body = unit_body::create(getContentSize(),
                                 engine::PhysicsMaterial(s.density, s.restitution, s.friction),
                                 physics_category::kMob, physics_category::kMobMask);
  body->setMass(s.mass);
  body->setVelocityLimit(s.velocityLimit);
  body->setName("mob");
  return body;
}

engine::PhysicsBody* Mob::getPBBoss(int row) {
  return getPBNormal(row);
}

engine::PhysicsBody* Mob::getPBFever(int row) {
  return getPBNormal(row);
}

// Until this runs hp is 0, and any blow would lead straight to death(). The two relic cuts apply
// one after the other: 1000 hit points with p = 10 become 900, and a boss with q = 10 then has
// 810. A Fever mob has 1 hit point and no cuts.
void Mob::initHp() {
  auto* data = DataManager::getInstance();
  if (mobType == MobType::Fever) {
    maxHp = 1;
  } else {
    maxHp = data->getEnemyHp(data->getArea(), isBoss());
    const int p = data->getRelicLv(rules::kRelicHpCut) * data->getRelicUpnum(rules::kRelicHpCut);
    if (p > 0) maxHp -= maxHp * p / 100;
    if (isBoss()) {
      const int q = 2 * data->getRelicLv(rules::kRelicBossHpCut);
      if (q > 0) maxHp -= maxHp * q / 100;
    }
  }
  hp = maxHp;
  showHp(hp, maxHp);
}

void Mob::showHp(BigInt current, BigInt maximum) {
  // The last blow usually takes more than is left, so the bar is given 0 instead of a negative
  // value.
  if (current.sign() < 0) current = 0;
  const engine::Vec2 at(getContentSize().width * 0.5f, getContentSize().height + 10.0f);
  if (!getChildByTag(kTagHpBarBack)) {
    auto* back = engine::Sprite::create("images/battle_enemy_bar_0.png");
    back->setPosition(at);
    addChild(back, 0, kTagHpBarBack);
  }
  // The bar is created on the first call and found by its tag afterwards, so later calls only
  // change its percentage.
  auto* bar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagHpBar));
  if (!bar) {
    bar = engine::ProgressTimer::create(engine::Sprite::create("images/battle_enemy_bar_1.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // With the midpoint at the left edge and change along x only, the bar shrinks towards the
    // left.
    bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPosition(at);
    addChild(bar, 1, kTagHpBar);
  }
  // A zero maximum (not yet initialised) shows an empty bar rather than dividing by zero.
  double percent = 0.0;
  if (maximum.sign() > 0) percent = current.toDouble() / maximum.toDouble() * 100.0;
  // The percentage is cut to a whole number: 1 of 300 is 0.33 and shows as 0, so a living mob can
  // have an empty bar.
  bar->setPercentage(static_cast<float>(static_cast<int>(percent)));
}

void Mob::update(float dt) {
  auto* data = DataManager::getInstance();
  // Mercenaries aim at this one shared position, which each living mob overwrites in turn.
  data->setMobPos(getPosition());
  const auto& s = getSetting();
  moveElapsed += dt;
  if (moveElapsed > s.moveTime) {
    // The timer restarts at 0, 1 or 2 rather than at 0, so the gap between hops varies by up to
    // two seconds.
    moveElapsed = static_cast<float>((rnd() % 30) / 10);
    bool left;
    // Once the tutorial is over the mob hops towards the player; before that the side is a coin
    // toss.
    if (data->getTutorialEndFlg()) {
      left = getPositionX() > data->getPlayerPos().x;
    } else {
      left = (rnd() & 1) != 0;
    }
    setFlippedX(!left);
    if (auto* body = getPhysicsBody()) {
      body->applyImpulse(engine::Vec2(left ? -s.moveImpulseX : s.moveImpulseX, s.moveImpulseY));
    }
  }
  // Knocked out of the arena: put back above the middle of the field.
  if (auto* parent = getParent()) {
    if (auto* floor = parent->getChildByTag(tags::kGround)) {
      if (!getBoundingBox().intersectsRect(floor->getBoundingBox())) {
        auto* director = engine::Director::getInstance();
        const auto size = director->getVisibleSize();
        const auto origin = director->getVisibleOrigin();
        setPosition(size.width * 0.5f + origin.x, size.height * 0.5f + origin.y + 350.0f);
      }
    }
  }
}

void Mob::setFrameSuffix(const std::string& suffix) {
  // When the frame is missing the current picture stays.
  if (auto* frame = frameOrNull(getFileName(no, suffix, mobType))) setSpriteFrame(frame);
}

void Mob::runAnimation() {
  // The hit reaction calls this 0.8 seconds after a blow, by which time the mob may have died;
  // without this check the corpse would start walking.
  if (dead) return;
  std::vector<std::string> suffixes;
  float delay = 0.2f;
  if (isBoss()) {
    // Going back through "1" makes the boss's loop swing to and fro without a jump from the last
    // picture to the first.
    suffixes = {"0", "1", "2", "1"};
  } else {
    suffixes = {"0", "1"};
    // Delays of 0.2, 0.3 or 0.4 seconds keep ordinary mobs from stepping in unison.
    delay = 0.2f + 0.1f * static_cast<float>(rnd() % 3);
  }
  std::vector<engine::RefPtr<engine::Ref>> frames;
  for (const auto& suffix : suffixes) {
    if (auto* frame = frameOrNull(getFileName(no, suffix, mobType))) frames.emplace_back(frame);
  }
  stopActionByTag(kActionWalk);
  if (frames.empty()) return;
  auto* walk = engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::create(std::move(frames), delay)));
  walk->setTag(kActionWalk);
  runAction(walk);
}

BigInt Mob::enemyCoinValue() const {
  auto* data = DataManager::getInstance();
  BigInt c = data->getEnemyCoin();
  if (data->isCoin2xTime()) c *= 2;
  return c;
}

// The mob must still have a parent. The drop becomes its sibling, in the same coordinates, so it
// outlives the mob.
void Mob::addDrop(engine::Node* drop) {
  drop->setPosition(getPosition());
  getParent()->addChild(drop, tags::kDrop, tags::kDrop);
}

void Mob::dropTapCoins(const BigInt& value, int count) {
  if (!getParent()) return;
  // A share that comes to nothing still pays 1 per coin.
  const BigInt worth = value.sign() > 0 ? value : BigInt(1);
  for (int i = 0; i < count; ++i) {
    if (auto* coin = Coin::create(worth, true)) {
      addDrop(coin);
      coin->move(false);
    }
  }
}

// The damage is built up in a fixed order: base value by attacker, boss bonus, then the hero's
// critical, which therefore multiplies the bonus too. A mercenary's critical is added before the
// bonus. An unknown attack kind deals 0 but still counts as a hit and knocks the mob back.
void Mob::damage(int attackKind, int attackerIndex) {
  if (dead) return;
  auto* data = DataManager::getInstance();
  auto* audio = AudioManager::getInstance();
  BigInt d = 0;
  switch (attackKind) {
    case physics_category::kHero:
      audio->playSE("se/tap.mp3");
      d = data->getPlayerTdmg(data->getPlayerLv());
      break;
    case physics_category::kMercenary:
      audio->playSE("se/automata_attack.mp3");
      d = data->getMercenaryDmg(attackerIndex, data->getMercenaryLv(attackerIndex));
      // The draw is 0 to 99, so a chance of 12 succeeds for 0 to 11, exactly 12 of the 100 values.
      if (static_cast<int>(rnd() % 100) < data->getMercenaryCriticalPer()) {
        d += d * data->getMercenaryCriticalDmgPer() / 100;
      }
      break;
    case physics_category::kSkill: {
      d = data->getPlayerTdmg(data->getPlayerLv());
      const int lv = data->getSkillLv(attackerIndex == kAllAttackIndex ? rules::kSkillAllAttack
                                                                       : rules::kSkillMeteor);
      // Level 1 gives 500 percent and each further level 50 more; a level below 1 counts as 500. A
      // tap worth 10 at level 3 has p = 600 and deals 10 + 60 = 70.
      const int p = lv >= 1 ? 50 * lv + 450 : 500;
      d += d * p / 100;
      break;
    }
    default:
      break;
  }
  if (isBoss()) d = data->addBossDamage(d);
  data->incrementSkillDropAttackCount();
  if (attackKind == physics_category::kHero) {
    const int c = data->getCriticalPer();
    data->incrementFeverAttackCount();
    const bool critical = static_cast<int>(rnd() % 100) < c;
    if (critical) d += d * data->getCriticalDmgPer() / 100;
    showLabel(d, critical);
    if (data->isUsingSkill(rules::kSkillTapCoin)) dropTapCoins(enemyCoinValue() / 2, 1);
    if (data->isUsingArmorSkill(rules::kArmorCoin)) {
      // This pays several small coins: an enemy coin value of 1000 makes each worth 1000 / 100 * 5
      // = 50.
      dropTapCoins(enemyCoinValue() / 100 * 5, data->getUseArmorSkillNum(rules::kArmorCoin));
    }
  }
  data->setMaxDmg(d);
  hp -= d;
  showHp(hp, maxHp);
  // The walk would otherwise replace the hit picture with its next frame.
  stopActionByTag(kActionWalk);
  if (hp.sign() > 0) {
    const auto& s = getSetting();
    engine::Vec2 impulse(s.collisionImpulseX, s.collisionImpulseY);
    // Ordinary mobs get a fixed strong push during fever. Outside that, a skill lifts the mob
    // straight up by 30 to 129, and other blows use the mob's table row.
    if (!isBoss() && data->isFeverTime()) {
      impulse = engine::Vec2(100.0f, 100.0f);
    } else if (attackKind == physics_category::kSkill) {
      impulse = engine::Vec2(0.0f, 30.0f + static_cast<float>(rnd() % 100));
    }
    // update() flips the picture when the mob heads right, so reversing x here pushes the mob back
    // from the way it faces.
    if (isFlippedX()) impulse.x = -impulse.x;
    if (auto* body = getPhysicsBody()) body->applyImpulse(impulse);
    auto* hit = engine::Sequence::create(engine::CallFunc::create([this] { setFrameSuffix("a"); }),
                                         engine::DelayTime::create(0.8f),
                                         engine::CallFunc::create([this] { runAnimation(); }));
    runAction(hit);
    return;
  }
  // Only a mercenary's killing blow can trigger its armour skill, and this must come before
  // death() starts the mob's exit. The range check relies on the armour type constants being
  // consecutive.
  if (attackKind == physics_category::kMercenary) {
    const int armor = data->getMercenaryEquipArmorNo(attackerIndex);
    const int type = data->getMercenaryArmorType(attackerIndex, armor);
    if (type >= rules::kArmorCriticalChance && type <= rules::kArmorCoin) {
      // The armour's level adds to the type's base chance: level 5 on a base of 10 succeeds for
      // draws 0 to 14.
      const int chance = data->getMercenaryArmorLv(attackerIndex, armor) +
                         TranslateManager::getInstance()->getMercenaryArmorTypeDetail(type).second;
      if (static_cast<int>(rnd() % 100) < chance) {
        data->useArmorSkill(type);
        Game* game = nullptr;
        if (getParent() && getParent()->getParent()) {
          // The game is looked up three parents above the mob. In any other scene tree the cast
          // gives null and the display updates are skipped, though the skill itself still starts.
          game = dynamic_cast<Game*>(getParent()->getParent()->getParent());
        }
        if (game && type == rules::kArmorCriticalDamage) game->showTapDamage();
        if (game && type == rules::kArmorMercenaryDamage) game->showDps();
      }
    }
  }
  death();
}

void Mob::explosion() {
  damage(physics_category::kSkill, kAllAttackIndex);
}

void Mob::showLabel(BigInt d, bool critical) {
  auto* label = engine::Label::createWithBMFont(
      "fonts/Makinas-Scrap-5.fnt", Utils::formatNumberShort(d), engine::TextHAlignment::CENTER);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  label->setPosition(getContentSize().width * 0.5f, getContentSize().height);
  smoke();
  if (critical) {
    AudioManager::getInstance()->playSE("se/critical.mp3");
    label->setColor(engine::Color3B(255, 36, 116));
    label->setScale(1.0f);
    auto* data = DataManager::getInstance();
    data->setTotalCriticalNum(data->getTotalCriticalNum() + 1);
    data->checkTrophy(rules::kTrophyCritical);
  } else {
    label->setColor(engine::Color3B(255, 255, 255));
    label->setScale(0.7f);
  }
  removeChildByTag(kTagDamageLabel);
  addChild(label, 3, kTagDamageLabel);
  label->runAction(engine::Sequence::create(
      engine::Spawn::create(
          engine::MoveBy::create(0.7f, engine::Vec2(0.0f, 100.0f)),
          engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.2f))),
      engine::RemoveSelf::create()));
}

void Mob::smoke() {
  unschedule("smoke");
  schedule(
      [this](float) {
        auto* parent = getParent();
        if (!parent) return;
        auto* puff = engine::Sprite::createWithSpriteFrameName("smoke.png");
        puff->setScale(0.8f);
        puff->setName("pause_obj");
        const float dx = static_cast<float>(static_cast<int>(rnd() % 10) - 5);
        const float dy = static_cast<float>(static_cast<int>(rnd() % 10) - 5);
        puff->setPosition(getPosition() + engine::Vec2(dx, dy));
        parent->addChild(puff, tags::kSmoke, tags::kSmoke);
        // Hundreds of puffs live at once; unseen, each only has to leave on time.
        engine::FiniteTimeAction* fade =
            engine::Director::getInstance()->drawsNothing()
                ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(1.0f))
                : engine::Spawn::create(engine::FadeOut::create(1.0f),
                                        engine::ScaleTo::create(1.0f, 0.0f));
        puff->runAction(engine::Sequence::create(fade, engine::RemoveSelf::create()));
      },
      "smoke", 1.0f / 140.0f, 50, 0.0f);
}

// This does not test the dead flag itself; damage() does, which keeps one mob from being counted
// and rewarded twice.
void Mob::death() {
  auto* data = DataManager::getInstance();
  AudioManager::getInstance()->playSE("se/enemy.mp3");
  if (isBoss()) {
    data->setBossKillFlg(true);
    data->setBossKillNum(data->getBossKillNum() + 1);
    data->checkTrophy(rules::kTrophyBossKill);
  } else {
    data->setZakoKillNum(data->getZakoKillNum() + 1);
    data->checkTrophy(rules::kTrophyZakoKill);
  }
  const int r = static_cast<int>(rnd() % 100);
  const int relic = data->getRelicLv(rules::kRelicBoxChance);
  if (getParent()) {
    // The comparison includes its limit: with the relic at 0, draws 0 to 15 give a Fever mob's
    // box, 16 in 100, and draws 0 and 1 a Zako's, 2 in 100. Ordinary mobs drop no box during the
    // tutorial. Those that miss fall through to coins.
    if (mobType == MobType::Fever && r <= relic + 15) {
      dropBox();
    } else if (data->getTutorialEndFlg() && mobType == MobType::Zako && r <= relic + 1) {
      dropBox();
    } else if (mobType == MobType::CatBoss) {
      dropCrystalSeed();
    } else {
      dropCoin();
    }
  }
  // From here damage() and runAnimation() return at once. Stopping the updates also ends the hops
  // and the writes to the shared monster position, and the disabled body takes no more contacts
  // while the exit plays.
  dead = 1;
  unscheduleUpdate();
  if (auto* body = getPhysicsBody()) body->setEnabled(false);
  removeChildByTag(kTagHpBarBack);
  removeChildByTag(kTagHpBar);
  removeChildByTag(kTagDamageLabel);
  // Fever mobs are left out of this report, so its listeners do not hear of their deaths. It is
  // sent after the dead flag is set, so a listener that asks isDead() gets true.
  if (!escaped && mobType != MobType::Fever) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(events::kRemoveMob);
  }
  setFrameSuffix("a");
  setLocalZOrder(kZDead);
  engine::FiniteTimeAction* exit = nullptr;
  // Half the mobs spin, grow and jump on the spot for a second; the others fly off for three
  // seconds.
  if (rnd() & 1) {
    exit = engine::Spawn::create(
        engine::RotateTo::create(1.0f, 3000.0f), engine::ScaleTo::create(1.0f, 2.0f),
        engine::JumpBy::create(1.0f, engine::Vec2(0.0f, 100.0f), 200.0f, 1));
  } else {
    const bool leftOfHero = getPositionX() < data->getPlayerPos().x;
    float x = 2000.0f + static_cast<float>(rnd() % 1000);
    const float y = 2000.0f + static_cast<float>(rnd() % 1000);
    // The target lies 2000 to 2999 out, on the side of the hero where the mob already stands, so
    // it flies away from him.
    if (leftOfHero) x = -x;
    exit = engine::Spawn::create(engine::RotateTo::create(3.0f, 3000.0f),
                                 engine::MoveTo::create(3.0f, engine::Vec2(x, y)));
  }
  // The node stays in the tree until the exit ends and then removes itself.
  runAction(engine::Sequence::create(exit, engine::RemoveSelf::create()));
}

// An escape gives no reward, counts no kill and sends no removal event. The removal is the last
// step because it may destroy the mob.
void Mob::escape() {
  escaped = true;
  removeFromParent();
}

void Mob::dropCoin() {
  // Two random bits are both zero one time in four, so a quarter of Boss kills add a diamond to
  // the coins.
  if (mobType == MobType::Boss && (rnd() & 3) == 0) {
    if (auto* diamond = Diamond::create(1, true)) {
      addDrop(diamond);
      diamond->move();
    }
  }
  // Each of a Boss's 20 coins carries the full enemy value, so the kill pays 20 times that value.
  const int count = mobType == MobType::Boss ? 20 : 1;
  const BigInt value = enemyCoinValue();
  for (int i = 0; i < count; ++i) {
    if (auto* coin = Coin::create(value, true)) {
      addDrop(coin);
      coin->move(true);
    }
  }
}

void Mob::dropCrystalSeed() {
  // Whole division: area 70 gives 10 seeds, area 13 gives 1, and areas below 7 give none.
  const int count = DataManager::getInstance()->getArea() / 7;
  for (int i = 0; i < count; ++i) {
    if (auto* seed = CrystalSeed::create(1, true)) {
      addDrop(seed);
      seed->move(true);
    }
  }
}

void Mob::dropBox() {
  if (auto* box = Box::create()) {
    addDrop(box);
    box->spawn();
  }
}
