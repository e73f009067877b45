#pragma once
// The battle layer: the screen on which the game is played once loading is over. It builds the
// field, spawns waves, advances stages and areas, runs the boss timer, pauses and resumes, saves
// periodically and hosts every panel and window as a child found again by tag.
//
// Split by job: game.cpp (creation, entering, leaving, the frame step), game_stage.cpp (waves and
// the stage flow), game_cutin.cpp, game_bg.cpp, game_units.cpp, game_pause.cpp,
// game_contact.cpp, game_tap.cpp (taps and readouts), game_story.cpp (the story window),
// game_hooks.cpp (screens not built yet).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/event/event_listener.h"
#include "engine/physics/physics_contact.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/battle/mob_type.h"
#include "game/battle/notice.h"
#include "game/state/big_int.h"

class Modal;
class UI;
class Story;

class Game : public engine::Layer {
 public:
  // The physics scene holding a new battle layer.
  static engine::Scene* scene();
  static Game* create();
  // The battle layer of the running scene while it is on screen, or null.
  static Game* findRunning();

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  engine::Node* getMainLayer() const;

  // ---- stage flow ----
  void spawnMob();
  void removeMob();
  void showStage();
  void showArea();
  void showRadialProgress();
  void showBossTimeLabel();
  void showEscape();
  void showChallenge();
  void challenge();
  void prevChallenge();
  void lose();

  // ---- cut-ins and backgrounds ----
  void areaCutin();
  void areaClearCutin();
  void bossCutin();
  void gainColorCutin();
  void showCutinBg(float seconds);
  void showBaseBg();
  void showBg(int layerNo);
  void showBgFilter(bool visible);

  // ---- units ----
  void createPlayer();
  void addMercenary(int index, bool isNew);
  void addAllMercenary();
  void reloadMercenary(int index);
  void reloadAllMercenary();

  // ---- pause ----
  void pauseMain(bool pauseMusic);
  void resumeMain();
  void tapPauseBtn(bool pauseMusic);
  void tapResumeBtn();
  void showPauseBtn();
  void showResumeBtn();
  bool isPaused() const { return paused; }

  // ---- physics ----
  bool onContactBegin(engine::PhysicsContact& contact);

  // ---- taps and readouts ----
  void tap(const engine::Vec2& location);
  // A desktop key: Space taps the field at the pointer (or the field's middle), at most a
  // finger's pace; 1 to 5 press the tab buttons, Q W E R T the stocked skill slots.
  void onKeyPressed(engine::KeyCode key, bool repeat);
  // Where Space taps: the field between the footer (or an open tab) and the header.
  engine::Rect keyFieldRect() const;
  // A window or a story over the battle.
  bool isWindowOpen() const;
  void showTapDamage();
  void showDps();
  void showPlayerDpsCritToggle();
  void showMercenayDpsCritToggle();
  void toggleHeroCrit();
  void toggleMercenaryCrit();
  // The figures the readouts show (plain or critical, with the boss bonus at stage 9).
  BigInt heroReadoutValue() const;
  BigInt mercenaryReadoutValue() const;

  // ---- footer: tab buttons, panels, new badges (game_footer.cpp) ----
  void showFooterBg();
  void showFooterButtons();
  void showPlayerBtn();
  void showMercenaryBtn();
  void showRelicBtn();
  void showShopBtn();
  void showSettingBtn();
  // Creates the five panels (footer_panels.h), closed and hidden.
  void initFooterLayer();
  // Redraws the header, the damage readouts and the closed tabs after the number notation
  // changed (the open tab redraws itself).
  void redrawFigures();
  void togglePlayerUpgrade();
  void toggleMercenaryUpgrade();
  void toggleRelicUpgrade();
  void toggleShop();
  void toggleSetting();
  // Opens or closes tab `tab` (FooterTab) with its slide, lock and button colour.
  void toggleTab(int tab);
  void closeOtherTab(int keep);
  void upBaseLayer();
  void downBaseLayer();
  bool isTabOpen(int tab) const { return tabOpen[tab]; }
  bool isAnyTabOpen() const;
  engine::Color3B getTabButtonColor(int tab) const;
  void togglePlayerNewBadge();
  void toggleMercenaryNewBadge();

  // ---- header (game_header.cpp) ----
  // The header bar at its tag, built and refreshing.
  void showHeaderBg();
  UI* getHeader() const;
  // Pulse a header icon as that currency grows.
  void animationCoin();
  void animationDiamond();
  void animationCrystalSeed();
  void animationCrystal();

  // ---- notices (game_notices.cpp) ----
  // A plate of `kind` (a skill 0..9, 102 coins, 103 auto tap, 104 auto finger); a skill whose
  // plate is up restarts it instead.
  void showNotice(int kind, const std::string& text = "");
  // Takes down every plate whose time is over and closes the gaps.
  void removeNotice(int kind);
  const std::vector<engine::RefPtr<Notice>>& getNotices() const { return notices; }

  // ---- login bonus and warnings (game_warnings.cpp) ----
  void showLoginBonusBtn();
  void showNetWorkWarning();
  void showDeviceTimeWarning();
  void showWarningWindow(const std::string& text);
  // The game's own quit question, for a host that cannot ask (game_quit.cpp).
  void openQuitWindow();
  // The question asked when the last save before quitting fails.
  void openFinalSaveWindow();

  // ---- prestige and the hero tab (game_prestige.cpp) ----
  void refreshPrestigeButton();
  void showPrestigeArmor();
  void showCustomizeBonus();

  // ---- active skills, fever and armour skills ----
  void resetSkillTimes();
  void showAura();
  // Recolours the fairy companion after the equipped fairy changed.
  void reloadFairy();
  void spawnSkill();
  void addSkill(int n);
  void showSkill();
  // Fires the skill in stock slot `slot`; an empty slot does nothing.
  void skill(int slot);
  void skillMeteor();
  void showFeverProgress();
  void spawnFeverMob(float dt);
  void showArmorSkill();
  // Where stock slot k stands on the battle layer.
  engine::Vec2 skillSlotPosition(int k) const;

  // ---- bonus events ----
  void spawnGoddess();
  void tapGoddess();
  void removeGoddess();
  void finishedPlaying3x(BigInt reward, bool isDiamond);
  // The goddess window's two buttons: the plain reward, or the video for a multiplied one.
  void receiveGoddessReward(const BigInt& reward, bool isDiamond);
  void increaseGoddessReward(const BigInt& reward, bool isDiamond);
  // The goddess's offer of `reward` (tapGoddess chooses it).
  void showGoddessWindow(const BigInt& reward, bool isDiamond);
  // The goddess's reward, dropped by the goddess on the field (if she is still there).
  void payGoddessReward(const BigInt& reward, bool isDiamond);
  void showHiddenChara(int index);
  void removeHiddenChara();
  void spawnBonusPig();
  void showSleepCoin();
  void tapPig();
  void show2xBtn();
  void show2xWindow();
  // The 2x window's "watch" button: the video, and 2x time once it completes.
  void watch2xVideo();
  void finishedPlaying();
  int getHiddenCharaIndex() const { return hiddenCharaIndex; }
  // The gold glow that tells the sleeping pig from the warning buttons in the same place.
  static constexpr const char* kSleepPigGlowName = "sleepGlow";

  // Tells the player, once each, that saving keeps failing or that the save was restored from a
  // backup (game_save_notice.cpp).
  void showSaveNotices();
  // The shop's amounts depend on the area, relics and the fairy (game_shop.cpp).
  void refreshShopDetail();
  void openLoginBonusWindow();
  // Shows the login-bonus button when a reward waits and the server accepts the clock
  // (game_login_bonus.cpp).
  void checkLoginBonusBtn();
  void redrawRelicLvUpBtn();

  // ---- tutorial (game_tutorial.cpp) ----
  // Performs the step of the tutorial state and moves the state on by one; nothing once over.
  void tutorial();
  // The gift windows of the first hero and the first mercenary; closing one goes on.
  void tutorialScene2();
  void tutorialScene5();
  // Dims everything but a circle around `spot`, lit from below.
  void tutorialMask(const engine::Vec2& spot);
  void removeTutorialMask();
  // Drains the ground's colours in ten steps of 0.3 s.
  void grayChange();
  float getGrayRate() const { return grayRate; }

  // ---- story window (game_story.cpp) ----
  // Plays the catalogue entry `pattern` (marked unlocked and read) in the story window at its tag;
  // `onClose` runs once when it ends or is closed.
  Story* openStory(const std::string& pattern, std::function<void()> onClose);
  // The first time help page `page` is due: marks it shown, pauses the battle (music playing)
  // and plays it. False when it was shown before.
  bool showHelp(int page, std::function<void()> onClose = nullptr);
  // "_help_03_%s.plist" for page 3.
  static std::string helpPattern(int page);
  // Unlocks the episodes due at the area just reached (the caller posts the badge event).
  void checkNewStoryFile(int bgNo, int area);

  // ---- observed by tests and the bot ----
  int getLiveMobCount() const { return liveMobCount; }
  float getBossTimeLeft() const { return bossTimeLeft; }
  const engine::Vec2& getHoldPosition() const { return holdPosition; }
  int getTouchId() const { return touchId; }
  bool getHeroCritShown() const { return heroCritShown; }
  bool getMercenaryCritShown() const { return mercenaryCritShown; }
  int getShownBgLayerNo() const { return shownBgLayerNo; }
  float getSaveElapsed() const { return saveElapsed; }

 protected:
  Game() = default;
  ~Game() override;
  bool init();

 private:
  void addListeners();
  void onBackKey();
  // The window drawn on top, or null.
  Modal* topWindow();
  void handleForeground();
  // Cut-in helpers.
  engine::Vec2 cutinCentre() const;
  void slideTitleCutin(const std::string& sound, const std::string& text, float fontSize);
  // A menu (tag and z `tag` in `parent`) holding one button (tag 0) at `pos`; the pressed
  // picture of a named frame is the same picture greyed.
  engine::Node* makeButton(engine::Node* parent, const std::string& frame, const engine::Vec2& pos,
                           int tag, const std::function<void()>& onPress);
  engine::Node* makeButton(engine::Node* parent, engine::Node* image, engine::Node* pressed,
                           const engine::Vec2& pos, int tag, const std::function<void()>& onPress);
  void setButtonEnabled(engine::Node* menu, bool enabled);
  // Footer helpers.
  void showTabButton(int tab);
  // Taps the middle of the first item of the menu at `menuTag`, when it shows.
  bool pressByKey(int menuTag);
  void buildFooterPanel(int tab);
  void setTabButtonColor(int tab, const engine::Color3B& color);
  void onTabOpened(int tab, engine::Node* panel);
  void showTabBalloon(engine::Node* panel, int help, const std::string& name,
                      const std::string& textKey);
  void moveBaseLayer(float fieldY, float markerAboveCentre);
  void showNewBadge(int tag, float offsetX, bool visible);
  float noticeY(std::size_t position) const;
  void showWarningButton(const char* mark, const std::string& textKey);
  void attachFollow(engine::Node* target);
  // A full-screen sprite of `color` with the tiled window picture inside.
  engine::Sprite* makeTiledCover(const engine::Color3B& color, uint8_t opacity) const;
  void setBonusPigGray(bool gray);
  void setFeverBarFrame(const std::string& frame);
  // Tutorial helpers.
  // The hand pointing down at a footer tab button (by its menu's tag), spotlit.
  void showTutorialPointer(int buttonTag);
  void showPanelPointer(int panelTag);
  void removePanelPointer(int panelTag);
  void showTapLesson();
  void placeTapHints();
  void finishTutorial();
  // Looks again for a login bonus whenever the UTC date moves on.
  void watchLoginBonusDay();
  void showGiftWindow(const std::string& picture, const std::string& badge,
                      const std::string& textKey);
  // The monster seam: null when no monster can be made.
  engine::Node* createMobNode(int no, MobType type);
  void mobEscape(engine::Node* mob);
  void launchMeteor(int i, float offset);
  void openGoddessHelp();

  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;

  int touchId = -1;
  engine::Vec2 holdPosition;
  float autoTapElapsed = 0.0f;
  float bossTimeLeft = 0.0f;
  int liveMobCount = 0;
  bool paused = false;
  float saveElapsed = 0.0f;
  int shownBgLayerNo = -10;
  engine::EventListenerCustom* achievementListener = nullptr;
  std::vector<engine::EventListenerCustom*> eventListeners;
  engine::RefPtr<engine::EventListenerPhysicsContact> contactListener;

  float feverSpawnTimer = 0.0f;
  int hiddenCharaIndex = -1;
  // Open flags of the footer tabs: hero, mercenary, relic, shop, settings.
  bool tabOpen[5] = {false, false, false, false, false};
  std::vector<engine::RefPtr<Notice>> notices;

  // 1.0 in full colour, 0.0 all grey (the tutorial's colour drain).
  float grayRate = 1.0f;

  double lastKeyTap = -1.0;
  bool heroCritShown = false;
  bool mercenaryCritShown = false;
  // The UTC date (YYYYMMDD) the login bonus was last looked for.
  int loginBonusDay = 0;

  // Cleared when this layer leaves the scene: answers that arrive later find it false.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
