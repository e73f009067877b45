#pragma once
// Tags of the battle's nodes: the addressing scheme between the battle code and the panels.
// Children are found again by these; unless noted the tag is also the node's z-order. One name per
// tag and one line per name, grouped by the parent the node hangs on.

namespace tags {

// ---- the battle layer ----
inline constexpr int kCameraLayer = 1256;
inline constexpr int kHeader = 11361;
inline constexpr int kAreaPanel = 11285;
inline constexpr int kPauseButton = 11334;
inline constexpr int kResumeOverlay = 11337;
inline constexpr int kPlayStart = 11338;
inline constexpr int kHeroPanel = 11339;  // footer panels 11339..11343
inline constexpr int kMercenaryPanel = 11340;
inline constexpr int kRelicPanel = 11341;
inline constexpr int kShopPanel = 11342;
inline constexpr int kSettingPanel = 11343;
// Header and footer around the field.
inline constexpr int kFooterCover = 11344;
inline constexpr int kHeroTabButton = 11345;  // footer tab button menus
inline constexpr int kHeroNewBadge = 11346;
inline constexpr int kMercenaryTabButton = 11347;
inline constexpr int kMercenaryNewBadge = 11348;
inline constexpr int kRelicTabButton = 11349;
inline constexpr int kShopTabButton = 11351;
inline constexpr int kSettingTabButton = 11352;
inline constexpr int kHeaderCover = 11284;
inline constexpr int kFooterStrip = 0;        // z 0
inline constexpr int kFooterGuide = 2;        // z 1, the two guide pictures
inline constexpr int kNotice = 11318;         // every notice plate
inline constexpr int kWarningButton = 11330;  // shared with the sleep-coin button
inline constexpr int kLoginBonusButton = 11332;
inline constexpr int kTabLock = 11377;  // input lock while a tab slides
inline constexpr int kBossCutin = 11357;
inline constexpr int kModalWindow = 11358;  // the one open pop-up window
inline constexpr int kPanelWindow = 11359;  // a window opened by a panel
inline constexpr int kWarningWindow = 11360;
inline constexpr int kCutinDimmer = 11365;
inline constexpr int kGainColorCutin = 11366;
inline constexpr int kAreaCutinPicture = 11367;
inline constexpr int kAreaCutinName = 11368;
inline constexpr int kLoadingSpinner = 11369;  // while the server is asked for the time
inline constexpr int kStoryWindow = 11371;
inline constexpr int kLostBossPointer = 11373;
// The tutorial's full-screen curtain, spotlight, pointer hand and tap hints.
inline constexpr int kTutorialCurtain = 11371;
inline constexpr int kTutorialSpotlight = 11372;
inline constexpr int kTutorialPointer = 11373;
inline constexpr int kTutorialTapHand = 11373;
inline constexpr int kTutorialTapHint = 11374;
inline constexpr int kLegalWindow = 11375;
inline constexpr int kFinalSaveWindow = 11390;  // above everything: the game is quitting
inline constexpr int kTapEffect = 11335;
inline constexpr int kTapParticles = 11336;
inline constexpr int kSkillSlotBgFirst = 11306;      // + stock slot 0..4
inline constexpr int kSkillSlotButtonFirst = 11312;  // + stock slot 0..4
inline constexpr int kArmorSkillIconFirst = 11319;   // + armour type 1..5
inline constexpr int kSleepPigButton = 11330;        // shared with the warning buttons
inline constexpr int kCoin2xButton = 11333;

// ---- in the area panel ----
inline constexpr int kAreaLabel = 11286;
inline constexpr int kAreaTimeBarBack = 11287;
inline constexpr int kAreaRadial = 11288;
inline constexpr int kAreaTimeBarFront = 11289;
inline constexpr int kStageLabel = 11290;
inline constexpr int kStageOfLabel = 11291;
inline constexpr int kBossTimeLabel = 11294;
inline constexpr int kEscapeMenu = 11295;
inline constexpr int kChallengeMenu = 11296;

// ---- the camera layer ----
inline constexpr int kMainLayer = 1255;   // the scrolling field
inline constexpr int kFlyingCopy = 1283;  // a pickup flying to the header
// The damage readouts.
inline constexpr int kHeroDamageLabel = 11298;
inline constexpr int kMercenaryDpsLabel = 11299;
inline constexpr int kHeroDamageFrame = 11300;
inline constexpr int kHeroDamageCaption = 11301;
inline constexpr int kMercenaryDpsFrame = 11302;
inline constexpr int kMercenaryDpsCaption = 11303;
inline constexpr int kHeroCritToggle = 11304;
inline constexpr int kMercenaryCritToggle = 11305;
// Fever.
inline constexpr int kFeverGaugeFrame = 11292;
inline constexpr int kFeverGaugeBar = 11293;
inline constexpr int kFeverMarker = 11297;

// ---- the main layer ----
inline constexpr int kFollowAction = 1;  // action tag of the camera's follow on the main layer
inline constexpr int kSky = 1254;
inline constexpr int kGround = 3;    // background overlays hang below it
inline constexpr int kArena = 1290;  // the walls' node
inline constexpr int kPlayer = 1148;
inline constexpr int kPlayerCopy = 1149;
inline constexpr int kPlayerAura = 1125;
inline constexpr int kMercenaryFirst = 1126;  // + mercenary index 0..4
inline constexpr int kMercenaryCopyFirst = 1137;
inline constexpr int kMobFirst = 1024;  // + index in the wave
inline constexpr int kMobLast = 1043;
inline constexpr int kDrop = 22;   // pickups, boxes and their amount labels
inline constexpr int kTrail = 21;  // the smoke trail of a jumping unit
inline constexpr int kSmoke = 20;  // a hit monster's smoke puff
inline constexpr int kSkillItem = 1152;
inline constexpr int kSummon = 1150;
inline constexpr int kSkillFlash = 1257;
inline constexpr int kAllAttackFlash = 1258;
inline constexpr int kSummonParticle = 1259;
inline constexpr int kSummonPicture = 1260;
inline constexpr int kMeteorFirst = 1261;  // + meteor 0..11
inline constexpr int kMeteorLast = 1272;
// Outside the meteors' range, so looking a meteor up never finds one of its puffs.
inline constexpr int kMeteorSmoke = 1273;
inline constexpr int kFeverMob = 23;
inline constexpr int kBonusPig = 19;
inline constexpr int kGoddess = 1253;

// ---- on the ground picture ----
inline constexpr int kGroundFeverBackdrop = 4;
inline constexpr int kGroundFeverGlow = 6;
inline constexpr int kGroundFilter = 7;
inline constexpr int kGroundOverlayFirst = 8;  // the layered pictures 8..15
inline constexpr int kGroundOverlayLast = 15;
inline constexpr int kHiddenChara = 17;
inline constexpr int kHiddenCharaButton = 18;

// Children of the story player: its content layer, and inside that every element of a scene
// (each element's tag is also its z-order, so later layers draw over earlier ones).
namespace story {
inline constexpr int kContent = 3;  // child of the player
inline constexpr int kTint = 0;
inline constexpr int kTile = 1;  // drawn under the tint
inline constexpr int kTopBand = 2;
inline constexpr int kRightChara = 4;
inline constexpr int kLeftChara = 5;
inline constexpr int kLeftLook = 6;
inline constexpr int kRightLook = 7;
inline constexpr int kBottomBand = 9;
inline constexpr int kLine = 10;
inline constexpr int kRightEmotion = 11;
inline constexpr int kLeftEmotion = 12;
inline constexpr int kBalloon = 13;
inline constexpr int kText = 14;
inline constexpr int kName = 15;
inline constexpr int kSkip = 16;
inline constexpr int kNext = 17;
}  // namespace story

// The hero tab's nodes (children of the panel, or of its scroll list where noted).
namespace hero_panel {
inline constexpr int kBacking = 0;
inline constexpr int kScroll = 43;
inline constexpr int kHeroRowBg = 2;          // list
inline constexpr int kHeroRowLine = 1;        // list
inline constexpr int kLevelLabel = 36;        // list
inline constexpr int kLevelUpButton = 31;     // list
inline constexpr int kEquipButton = 29;       // list
inline constexpr int kHeroPicture = 30;       // list
inline constexpr int kDevelopmentMark = 33;   // list
inline constexpr int kDevelopmentTime = 51;   // list
inline constexpr int kSkillRowBgFirst = 17;   // list, + skill 0..9
inline constexpr int kSkillRowLineFirst = 6;  // list, + skill 0..9
inline constexpr int kSkillButtonFirst = 64;  // list, + skill 0..9
inline constexpr int kSkillFilterFirst = 52;  // list, + skill 0..9
inline constexpr int kSkillTitle = 16;        // list
inline constexpr int kCloseButton = 76;
inline constexpr int kUnitButton = 46;
inline constexpr int kAutoFingerButton = 45;
inline constexpr int kFeverBonusButton = 44;
inline constexpr int kStoryButton = 47;
inline constexpr int kStoryBadge = 77;
// Parts of the level-up button (the skill buttons' parts in brackets).
inline constexpr int kHeroPlate = 32;
inline constexpr int kHeroPrice = 38;
inline constexpr int kHeroTitle = 34;
inline constexpr int kHeroDetail = 35;
inline constexpr int kSkillPlate = 39;
inline constexpr int kSkillPrice = 40;
inline constexpr int kSkillTitleLabel = 41;
inline constexpr int kSkillDetail = 42;
// The prestige row (list) and its parts.
inline constexpr int kPrestigeRowBg = 4;
inline constexpr int kPrestigeRowLine = 3;
inline constexpr int kPrestigeIcon = 28;    // on the row
inline constexpr int kPrestigeDetail = 49;  // on the row
inline constexpr int kPrestigeButton = 5;
inline constexpr int kPrestigeFilter = 63;
// On a skill row.
inline constexpr int kSkillRowIcon = 1;
inline constexpr int kSkillRowName = 2;
inline constexpr int kSkillRowDetail = 3;
inline constexpr int kSkillRowTime = 4;
inline constexpr int kSkillRowLevel = 5;
}  // namespace hero_panel

// The mercenary tab's nodes.
namespace mercenary_panel {
inline constexpr int kBacking = 0;
inline constexpr int kScroll = 3;
inline constexpr int kRowBgFirst = 15;             // list, + mercenary 0..4
inline constexpr int kRowLineFirst = 4;            // list, + mercenary
inline constexpr int kButtonFirst = 150;           // list, + mercenary
inline constexpr int kEquipButtonFirst = 26;       // list, + mercenary
inline constexpr int kFilterFirst = 191;           // list, + mercenary
inline constexpr int kPictureFirst = 160;          // list, + mercenary
inline constexpr int kDevelopmentMarkFirst = 170;  // list, + mercenary
inline constexpr int kDevelopmentTimeFirst = 175;  // list, + mercenary
inline constexpr int kDamageFirst = 10;            // on the row
inline constexpr int kLevelLabel = 184;            // on the row
inline constexpr int kPlate = 183;
inline constexpr int kPrice = 187;
inline constexpr int kTitle = 185;
inline constexpr int kDetail = 186;
inline constexpr int kUnitButton = 2;
inline constexpr int kCloseButton = 1;
inline constexpr int kBookButton = 188;
inline constexpr int kTrophyButton = 189;
inline constexpr int kTrophyBadge = 190;
inline constexpr int kHideButton = 196;
}  // namespace mercenary_panel

// The prestige confirmation window's menus and the closing transition.
inline constexpr const char* kPrestigeYesMenu = "yesbtn";
inline constexpr const char* kPrestigeNoMenu = "nobtn";
inline constexpr int kPrestigeTransition = 11364;

// Children of the shop tab (rows, buttons and labels live in its scroll view).
namespace shop {
inline constexpr int kScrollView = 531;
inline constexpr int kRowFirst = 102;        // + item index
inline constexpr int kBuyButtonFirst = 205;  // + item index, in the row
inline constexpr int kDescription = 529;     // in the row
inline constexpr int kFreeCoinButton = 203;
inline constexpr int kFreeDiamondButton = 204;
inline constexpr int kCloseButton = 530;
}  // namespace shop

// The relic tab's nodes (children of the panel, or of its scroll list where noted).
namespace relic_panel {
inline constexpr int kBacking = 0;
inline constexpr int kCloseButton = 416;
inline constexpr int kUnitButton = 422;
inline constexpr int kScroll = 417;
inline constexpr int kBookButton = 418;
inline constexpr int kGachaButton = 419;
inline constexpr int kRowBgFirst = 102;       // list, + row 0..23
inline constexpr int kRowLineFirst = 1;       // list, + row
inline constexpr int kLvUpButtonFirst = 203;  // list, + row
inline constexpr int kIconButtonFirst = 304;  // list, + relic 0..23
inline constexpr int kLevelLabel = 409;       // on the row
inline constexpr int kDetailLabel = 411;      // on the row
inline constexpr int kNameLabel = 412;        // on the row
inline constexpr int kPlate = 405;            // on the level-up button
inline constexpr int kPrice = 406;
inline constexpr int kDetail = 407;
inline constexpr int kTitle = 408;
inline constexpr int kCrystalIcon = 410;
// In the draw and sell windows' content layers.
inline constexpr const char* kGachaYes = "yes";
inline constexpr const char* kGachaNo = "no";
inline constexpr const char* kGachaPrice = "labelCrystal";
inline constexpr const char* kGachaComplete = "complete";
inline constexpr const char* kGachaResultIcon = "relic";
inline constexpr const char* kSellFree = "btn1";
inline constexpr const char* kSellDiamond = "btn2";
inline constexpr const char* kSellDiamondPrice = "diamondlabel";
}  // namespace relic_panel

// The achievement window's rows (in its scroll list, named "bg_%d") and their parts.
namespace achievement {
inline constexpr const char* kRowFormat = "bg_%d";
inline constexpr int kTitle = 1;  // on a row
inline constexpr int kMedal = 2;
inline constexpr int kPointFirst = 3;  // + 0..4
inline constexpr int kBarBack = 8;
inline constexpr int kBar = 9;
inline constexpr int kProgress = 10;
inline constexpr int kButton = 11;
inline constexpr int kReward = 1;       // on the button
inline constexpr int kButtonText = 2;   // on the button
inline constexpr int kDiamondIcon = 3;  // on the button
inline constexpr const char* kScroll = "scroll";
inline constexpr const char* kComplete = "complete";
}  // namespace achievement

// The login-bonus window's named parts (in its content layer).
namespace login_bonus {
inline constexpr const char* kLoading = "loading";
inline constexpr const char* kOkMenu = "okmenu";
inline constexpr const char* kOkItem = "okitem";
inline constexpr const char* kNextTime = "nexttime";
inline constexpr const char* kCellFormat = "day_%d";
inline constexpr const char* kCollected = "collected";  // on a cell
inline constexpr const char* kToday = "today";          // on a cell
// The receive row: "DAY n", the diamond, "x amount", and the failed check's mark on the button.
inline constexpr const char* kRowDay = "rowday";
inline constexpr const char* kRowDiamond = "rowdiamond";
inline constexpr const char* kRowAmount = "rowamount";
inline constexpr const char* kCheckMark = "checkmark";
}  // namespace login_bonus

// Children of the settings tab.
namespace setting_panel {
inline constexpr int kBlocker = 1;
inline constexpr int kCloseButton = 15;
inline constexpr int kMusicButton = 20;
inline constexpr int kEffectsButton = 21;
inline constexpr int kPushButton = 22;
inline constexpr int kStatusButton = 23;
inline constexpr int kLoginButton = 24;
inline constexpr int kLegalButton = 25;
inline constexpr int kNumbersButton = 26;
inline constexpr int kKeysButton = 27;
inline constexpr int kNumbersSample = 2;  // on the numbers switch: the figure and the form's name
inline constexpr int kNumbersName = 3;
inline constexpr int kCross = 1;  // the "off" cross on a switch
}  // namespace setting_panel

}  // namespace tags
