#include "game/autoplay/autoplay_shop_skill.h"

#include "engine/scene/menu.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/gacha/player_gacha.h"
#include "game/panels/shop/shop.h"
#include "game/state/data_manager.h"

namespace {

// The shop's own window (the video offer), or null.
Modal* offerWindow(AutoplayContext& context) {
  return dynamic_cast<Modal*>(context.find({tags::kShopPanel, tags::kModalWindow}));
}

// The close button of a window on the battle layer, or null.
engine::Node* windowCloseButton(AutoplayContext& context) {
  auto* window = dynamic_cast<Modal*>(context.find({tags::kModalWindow}));
  if (!window || !window->getCloseOkFlg()) return nullptr;
  auto* menu = window->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
  return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

bool shopShown(AutoplayContext& context) {
  auto* panel = context.find({tags::kShopPanel});
  return panel && panel->isVisible() && panel->getPosition().y == 0.0f;
}

}  // namespace

void AutoplayShopSkill::update(AutoplayContext& context, double dt) {
  elapsed_ += dt;
  sinceVisit_ += dt;
  switch (state_) {
    case State::Idle:
      if (sinceVisit_ < kVisitInterval || context.find({tags::kModalWindow}) ||
          context.find({tags::kStoryWindow}) || !context.fingerFree())
        return;
      if (shopShown(context) || context.tapNode(context.find({kFooterTabs[kTabShop].buttonTag, 0})))
        go(State::Opening);
      sinceVisit_ = 0.0;
      freeRefused_ = false;
      return;
    case State::Opening:
      if (shopShown(context)) go(State::Shopping);
      if (elapsed_ > kGiveUpSeconds) go(State::Idle);
      return;
    case State::Shopping:
      if (elapsed_ >= kStepSeconds) shop(context);
      return;
    case State::WaitOffer:
      if (auto* offer = offerWindow(context)) {
        settled_ += dt;
        if (settled_ >= kStepSeconds &&
            context.tapNode(offer->getChildLayer()->getChildByName("btn2")))
          go(State::WaitReward);
      } else if (elapsed_ > kGiveUpSeconds ||
                 (elapsed_ > kStepSeconds && !context.find({tags::kLoadingSpinner}))) {
        freeRefused_ = true;  // no network or clock rejected: not again this visit
        go(State::Shopping);
      }
      return;
    case State::WaitReward:
      if (auto* close = windowCloseButton(context)) {
        // A player waits for the window to pop open before aiming at its close button.
        settled_ += dt;
        if (settled_ >= kStepSeconds && context.tapNode(close)) {
          ++rewardsTaken_;
          go(State::Shopping);
        }
      } else if (elapsed_ > kGiveUpSeconds + 60.0) {
        go(State::Shopping);
      }
      return;
    case State::Closing:
      if (!shopShown(context) || elapsed_ > kGiveUpSeconds) go(State::Idle);
      return;
  }
}

void AutoplayShopSkill::shop(AutoplayContext& context) {
  if (!shopShown(context)) {
    go(State::Idle);
    return;
  }
  elapsed_ = 0.0;
  // A free reward first: the buttons take taps only once their wait is over.
  for (int tag : {tags::shop::kFreeDiamondButton, tags::shop::kFreeCoinButton}) {
    if (!freeRefused_ && context.tapNode(context.find({tags::kShopPanel, tag}))) {
      go(State::WaitOffer);
      return;
    }
  }
  // Then whatever glows as affordable, the dearest first. While the gacha still holds pieces, a
  // draw's worth of diamonds stays in reserve: a new avatar or fairy outlasts any shop item.
  auto* data = DataManager::getInstance();
  const int reserve = data->getGachaRestNum() > 0 ? PlayerGacha::kPrice : 0;
  auto* shopPanel = dynamic_cast<Shop*>(context.find({tags::kShopPanel}));
  for (int item : {Shop::kPrestigeArmor, Shop::kCoinBag, Shop::kAutoTap}) {
    if (shopPanel && data->getDiamond() - shopPanel->getShopItem(item).price < reserve) continue;
    auto* button = context.find({tags::kShopPanel, tags::shop::kScrollView,
                                 tags::shop::kRowFirst + item, tags::shop::kBuyButtonFirst + item});
    auto* light = button ? button->getChildByName("light") : nullptr;
    if (light && light->isVisible() && context.tapNode(button)) {
      ++itemsBought_;
      return;
    }
  }
  if (context.tapNode(context.find({tags::kShopPanel, tags::shop::kCloseButton})))
    go(State::Closing);
}
