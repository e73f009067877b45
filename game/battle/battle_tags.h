#pragma once
// Tags of the battle layer's nodes: the addressing scheme between the battle code and the panels.
// Children are found again by these; unless noted the tag is also the node's z-order.

namespace tags {

inline constexpr int kCameraLayer = 1256;
inline constexpr int kMainLayer = 1255;  // child of the camera layer: the scrolling field
inline constexpr int kSky = 1254;        // in the main layer
inline constexpr int kGround = 3;        // in the main layer; background overlays hang below it
inline constexpr int kArena = 1274;      // the walls' node in the main layer (clear of the skill tags)
inline constexpr int kFollowAction = 1;  // action tag of the camera's follow on the main layer
inline constexpr int kPlayer = 1148;
inline constexpr int kPlayerAura = 1125;
inline constexpr int kMercenaryFirst = 1126;  // + mercenary index 0..4
inline constexpr int kMercenaryCopyFirst = 1137;
inline constexpr int kMobFirst = 1024;  // + index in the wave
inline constexpr int kMobLast = 1043;
inline constexpr int kHeader = 11361;
inline constexpr int kAreaPanel = 11285;
inline constexpr int kAreaLabel = 11286;
inline constexpr int kAreaTimeBarBack = 11287;
inline constexpr int kAreaRadial = 11288;
inline constexpr int kAreaTimeBarFront = 11289;
inline constexpr int kStageLabel = 11290;
inline constexpr int kStageOfLabel = 11291;
inline constexpr int kBossTimeLabel = 11294;
inline constexpr int kEscapeMenu = 11295;
inline constexpr int kChallengeMenu = 11296;
inline constexpr int kPauseButton = 11334;
inline constexpr int kResumeOverlay = 11337;
inline constexpr int kPlayStart = 11338;
inline constexpr int kHeroPanel = 11339;  // footer panels 11339..11343
inline constexpr int kBossCutin = 11357;
inline constexpr int kModalWindow = 11358;  // the one open pop-up window
inline constexpr int kPanelWindow = 11359;  // a window opened by a panel
inline constexpr int kWarningWindow = 11360;
inline constexpr int kCutinDimmer = 11365;
inline constexpr int kGainColorCutin = 11366;
inline constexpr int kAreaCutinPicture = 11367;
inline constexpr int kAreaCutinName = 11368;
inline constexpr int kStoryWindow = 11371;
inline constexpr int kLostBossPointer = 11373;
inline constexpr int kTapEffect = 11335;
inline constexpr int kTapParticles = 11336;
// The damage readouts, children of the camera layer.
inline constexpr int kHeroDamageLabel = 11298;
inline constexpr int kMercenaryDpsLabel = 11299;
inline constexpr int kHeroDamageFrame = 11300;
inline constexpr int kHeroDamageCaption = 11301;
inline constexpr int kMercenaryDpsFrame = 11302;
inline constexpr int kMercenaryDpsCaption = 11303;
inline constexpr int kHeroCritToggle = 11304;
inline constexpr int kMercenaryCritToggle = 11305;

// Skills, fever and armour skills.
inline constexpr int kSkillItem = 1152;       // in the main layer
inline constexpr int kSummon = 1150;          // in the main layer
inline constexpr int kSkillFlash = 1257;      // in the main layer
inline constexpr int kAllAttackFlash = 1258;  // in the main layer
inline constexpr int kSummonParticle = 1259;  // in the main layer
inline constexpr int kSummonPicture = 1260;   // in the main layer
inline constexpr int kMeteorFirst = 1261;     // + meteor 0..11, in the main layer
inline constexpr int kMeteorLast = 1272;
// Meteor smoke puffs: outside the meteors' range, so looking a meteor up never finds a puff.
inline constexpr int kMeteorSmoke = 1273;
inline constexpr int kFeverMob = 23;                 // in the main layer
inline constexpr int kSkillSlotBgFirst = 11306;      // + slot 0..4
inline constexpr int kSkillSlotButtonFirst = 11312;  // + slot 0..4
inline constexpr int kFeverGaugeFrame = 11292;       // in the camera layer
inline constexpr int kFeverGaugeBar = 11293;         // in the camera layer
inline constexpr int kFeverMarker = 11297;           // in the camera layer
inline constexpr int kArmorSkillIconFirst = 11319;   // + type 1..5

// Bonus events.
inline constexpr int kBonusPig = 19;           // in the main layer
inline constexpr int kGoddess = 1253;          // in the main layer
inline constexpr int kHiddenChara = 17;        // on the ground
inline constexpr int kHiddenCharaButton = 18;  // on the ground
inline constexpr int kSleepPigButton = 11330;  // shared with the warning buttons
inline constexpr int kCoin2xButton = 11333;

}  // namespace tags
