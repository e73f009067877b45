#pragma once
// The shop tab: three items sold for diamonds (a bag of coins, automatic tapping, prestige
// armour) and two rewards for watching a video (free coins, free diamonds), each of which waits
// its own time before it can be taken again. Created once with the footer and slid in and out.
//
// Split: shop.cpp (the item rows and buying), shop_free_reward.cpp (the header's free buttons,
// the offer and reward windows).
#include <memory>
#include <string>

#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/scene/layer_color.h"
#include "game/state/big_int.h"

class DataManager;
class Game;

struct shopItem {
  std::string name;
  std::string description;
  int price = 0;
};

class Shop : public engine::LayerColor {
 public:
  static constexpr int kItemCount = 3;
  static constexpr int kCoinBag = 0;
  static constexpr int kAutoTap = 1;
  static constexpr int kPrestigeArmor = 2;
  static constexpr float kAutoTapSeconds = 300.0f;
  static constexpr int kCoinBagAreaTotals = 8;    // the bag holds this many area coin totals
  static constexpr int kFreeCoinAreaTotals = 12;  // the free coins, likewise
  static constexpr int kFreeDiamonds = 3;

  // `game` is the battle layer the shop belongs to (its parent once added).
  static Shop* create(Game* game);

  // The item table, built anew each time: names and descriptions with today's amounts.
  shopItem getShopItem(int index) const;
  bool isEnabled(int index) const;
  void tapBuyBtn(int index);
  // Rewrites the descriptions whose amounts depend on the area, the relics and the fairy.
  void refreshDetail();

  void showFreeCoinBtn();
  void showFreeDiamondBtn();
  // Hiding the shop (its tab closed) also removes an offer window it shows.
  void setVisible(bool visible) override;
  // The offer windows (a video for a reward), added to the shop at the window tag while its tab
  // is open.
  void showFreeCoinWindow();
  void showFreeDiamondWindow();
  // Run when the host reports the video watched: the reward window, which pays when closed.
  void finishedPlayingCoin(const BigInt& amount);
  void finishedPlaying5diamond();

  // What the coin bag and the free-coin offer pay at this moment.
  static BigInt coinBagAmount();
  static BigInt freeCoinAmount();
  // The crystals the refinery (the prestige armour item) pays now.
  static int refineryCrystals();

  void update(float dt) override;

 protected:
  Shop() = default;
  bool init(Game* game);

 private:
  void showScrollView();
  void showLine(int index);
  void showItemDetail(int index);
  void showLvUpBtn(int index);
  void refreshLvUpBtn(int index);
  void showHeaderBtn();
  void showCloseBtn();
  // A free button (tag, picture, position, string key of its caption while free, seconds left).
  void showFreeBtn(int tag, const char* picture, float offsetX, const char* freeKey,
                   int (*waitLeft)(), void (Shop::*take)());
  void tapFreeCoin();
  void tapFreeDiamond();
  // Shows the spinner, asks the server for the time and, if the clock is accepted, runs `then`.
  void checkTimeThen(void (Shop::*then)());
  void showOfferWindow(bool coins);

  engine::Vec2 centre() const;

  Game* game = nullptr;
  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;
  // Cleared when the shop goes: a server answer or a video that ends later finds it false.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

 public:
  ~Shop() override;
};
