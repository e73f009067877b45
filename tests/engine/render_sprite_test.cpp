// Sprites drawn by the headless renderer, checked by pixels.
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render_fixtures.h"

namespace engine {
namespace {

using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::kYellow;
using fixtures::Rgba;

// GoogleTest builds a fresh fixture for each test, so the pictures are written anew before every
// test body. The two-coloured ones show which way round a sprite is drawn, which a plain one could
// not.
class RenderSprite : public fixtures::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // 20 x 10: left half red, right half green.
    fixtures::writePng(file("lr.png"), 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    // 10 x 20: top half red, bottom half blue.
    fixtures::writePng(file("tb.png"), 10, 20, [](int, int y) { return y < 10 ? kRed : kBlue; });
    fixtures::writePng(file("white.png"), 10, 10, [](int, int) { return kWhite; });
  }
};

// The expected corner is the position minus the anchor times the 20 x 10 size. For anchor (0.5,
// 0.5) that is 100 - 10 = 90 and 80 - 5 = 75; for (1, 1) it is 80 and 70.
TEST_F(RenderSprite, SitsWhereItsAnchorSays) {
  struct Case {
    Vec2 anchor;
    int x0, y0;  // expected bottom-left pixel for position (100, 80)
  };
  const Case cases[] = {
      {{0, 0}, 100, 80}, {{0.5f, 0.5f}, 90, 75}, {{1, 1}, 80, 70}, {{0.5f, 0}, 90, 80}};
  for (const Case& c : cases) {
    // The cases share one scene, so it is emptied first; a sprite left from the case before would
    // widen the bounds.
    scene_->removeAllChildren();
    Sprite* s = Sprite::create("lr.png");
    s->setAnchorPoint(c.anchor);
    s->setPosition(100, 80);
    scene_->addChild(s);
    auto img = frame();
    int x0, y0, x1, y1;
    // bounds() takes the background colour and gives the box of pixels that differ from it, or
    // false when there are none. The assertion must stop the test then, because the four ints are
    // uninitialised. The upper ends are exclusive, so x1 - x0 is the width.
    ASSERT_TRUE(img.bounds(0, 0, 0, x0, y0, x1, y1));
    EXPECT_EQ(x0, c.x0) << c.anchor.x;
    EXPECT_EQ(y0, c.y0) << c.anchor.y;
    EXPECT_EQ(x1 - x0, 20);
    EXPECT_EQ(y1 - y0, 10);
    EXPECT_TRUE(img.at(c.x0 + 2, c.y0 + 5).near(255, 0, 0));
    EXPECT_TRUE(img.at(c.x0 + 17, c.y0 + 5).near(0, 255, 0));
  }
}

// The expected pixel is white scaled by the tint and by opacity / 255, over a black background:
// tint (0, 0, 255) at opacity 64 leaves (0, 0, 64).
TEST_F(RenderSprite, TintAndOpacityModulateAndDoNotCascade) {
  struct Case {
    Color3B tint;
    uint8_t opacity;
    uint8_t r, g, b;
  };
  const Case cases[] = {
      {{255, 255, 255}, 255, 255, 255, 255}, {{255, 0, 0}, 255, 255, 0, 0},
      {{255, 128, 0}, 255, 255, 128, 0},     {{255, 255, 255}, 128, 128, 128, 128},
      {{0, 0, 255}, 64, 0, 0, 64},           {{255, 255, 255}, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    scene_->removeAllChildren();
    Sprite* s = Sprite::create("white.png");
    s->setPosition(50, 50);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    scene_->addChild(s);
    auto img = frame();
    // The last argument of near() is the tolerance, here 3 levels for rounding in the blend. The
    // int casts make the message print numbers, since a uint8_t would be streamed as a character.
    EXPECT_TRUE(img.at(50, 50).near(c.r, c.g, c.b, 3))
        << int(c.tint.g) << " " << int(c.opacity) << ": " << int(img.at(50, 50).r) << ","
        << int(img.at(50, 50).g) << "," << int(img.at(50, 50).b);
  }
  // A parent at opacity 0 with a visible child: only the child shows.
  scene_->removeAllChildren();
  Sprite* parent = Sprite::create("white.png");
  parent->setPosition(20, 20);
  parent->setOpacity(0);
  Sprite* child = Sprite::create("white.png");
  // A child's position counts from its parent's bottom-left corner, not from the centre. The 10 x
  // 10 parent centred on (20, 20) has its corner at (15, 15), so the child's centre falls on (55,
  // 55), clear of the parent.
  child->setPosition(40, 40);
  parent->addChild(child);
  scene_->addChild(parent);
  auto img = frame();
  EXPECT_TRUE(img.at(20, 20).near(0, 0, 0));
  EXPECT_TRUE(img.at(15 + 40, 15 + 40).near(255, 255, 255));
}

TEST_F(RenderSprite, FlipsAndRotationTurnThePicture) {
  struct Case {
    const char* what;
    bool flipX, flipY;
    float rotation;
    Vec2 probeA, probeB;  // offsets from the centre
    Rgba colourA, colourB;
  };
  // Offsets have y pointing up and positive rotation is clockwise, so at 90 degrees the left half,
  // normally at (-5, 0), is found at (0, 5). lr.png looks the same upside down, so its vertical
  // flip case proves just that left and right stay put; tb.png below shows the flip itself.
  const Case cases[] = {
      {"plain", false, false, 0, {-5, 0}, {5, 0}, kRed, kGreen},
      {"flip x", true, false, 0, {-5, 0}, {5, 0}, kGreen, kRed},
      {"flip y keeps left/right", false, true, 0, {-5, 0}, {5, 0}, kRed, kGreen},
      {"90 clockwise: left goes up", false, false, 90, {0, 5}, {0, -5}, kRed, kGreen},
      {"-90: left goes down", false, false, -90, {0, -5}, {0, 5}, kRed, kGreen},
      {"180", false, false, 180, {-5, 0}, {5, 0}, kGreen, kRed},
  };
  for (const Case& c : cases) {
    scene_->removeAllChildren();
    Sprite* s = Sprite::create("lr.png");
    s->setPosition(100, 80);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    s->setRotation(c.rotation);
    scene_->addChild(s);
    auto img = frame();
    auto a = img.at(100 + int(c.probeA.x), 80 + int(c.probeA.y));
    auto b = img.at(100 + int(c.probeB.x), 80 + int(c.probeB.y));
    EXPECT_TRUE(a.near(c.colourA.r, c.colourA.g, c.colourA.b)) << c.what;
    EXPECT_TRUE(b.near(c.colourB.r, c.colourB.g, c.colourB.b)) << c.what;
  }
  // Vertical flip on a top/bottom picture.
  scene_->removeAllChildren();
  // Centred on y = 80, the picture covers 70..90, so y = 85 samples the upper half and y = 75 the
  // lower. Unflipped, the upper one would be red.
  Sprite* s = Sprite::create("tb.png");
  s->setPosition(100, 80);
  s->setFlippedY(true);
  scene_->addChild(s);
  auto img = frame();
  EXPECT_TRUE(img.at(100, 85).near(0, 0, 255));
  EXPECT_TRUE(img.at(100, 75).near(255, 0, 0));
}

TEST_F(RenderSprite, ZOrderThenInsertionOrderDecideWhatIsOnTop) {
  struct Case {
    const char* what;
    int zRed, zBlue;  // red added first
    Rgba top;
  };
  const Case cases[] = {{"same z: later on top", 0, 0, kBlue},
                        {"higher z on top", 1, 0, kRed},
                        {"negative z below", 0, -1, kRed}};
  for (const Case& c : cases) {
    scene_->removeAllChildren();
    Sprite* red = Sprite::create("white.png");
    red->setColor(Color3B::RED);
    red->setPosition(50, 50);
    Sprite* blue = Sprite::create("white.png");
    blue->setColor(Color3B::BLUE);
    blue->setPosition(50, 50);
    scene_->addChild(red, c.zRed);
    scene_->addChild(blue, c.zBlue);
    EXPECT_TRUE(frame().at(50, 50).near(c.top.r, c.top.g, c.top.b)) << c.what;
  }
  // A child with negative z is drawn behind its parent, others in front.
  scene_->removeAllChildren();
  Sprite* parent = Sprite::create("white.png");
  parent->setPosition(50, 50);
  Sprite* behind = Sprite::create("white.png");
  behind->setColor(Color3B::RED);
  // (5, 5) from the parent's corner at (45, 45) is the parent's own centre, so the two 10 x 10
  // squares coincide and one hides the other completely.
  behind->setPosition(5, 5);
  parent->addChild(behind, -1);
  scene_->addChild(parent);
  EXPECT_TRUE(frame().at(50, 50).near(255, 255, 255));
  // The order changes after a frame has been drawn, so a new z must take effect without removing
  // and adding the child again.
  behind->setLocalZOrder(1);
  EXPECT_TRUE(frame().at(50, 50).near(255, 0, 0));
}

TEST_F(RenderSprite, RepeatWrapTilesTheTextureRectangle) {
  Sprite* s = Sprite::create("lr.png", Rect(0, 0, 60, 30));
  s->setAnchorPoint(Vec2(0, 0));
  scene_->addChild(s);
  EXPECT_EQ(s->getContentSize(), Size(60, 30));
  // Clamped, only the texture's own 20 x 10 shows.
  EXPECT_EQ(frame().countOther(0, 0, kW, kH, 0, 0, 0), 200);
  s->getTexture()->setWrap(Texture::Wrap::Repeat);
  auto img = frame();
  for (int tile = 0; tile < 3; ++tile) {
    // With tiles 10 high, rows 2, 12 and 25 fall in the first, second and third repeat upwards.
    // Columns 5 and 15 of a tile are the middles of its red and green halves.
    for (int row : {2, 12, 25}) {
      EXPECT_TRUE(img.at(tile * 20 + 5, row).near(255, 0, 0)) << tile << "," << row;
      EXPECT_TRUE(img.at(tile * 20 + 15, row).near(0, 255, 0)) << tile << "," << row;
    }
  }
  EXPECT_TRUE(img.at(65, 5).near(0, 0, 0));
  EXPECT_TRUE(img.at(5, 35).near(0, 0, 0));
}

TEST_F(RenderSprite, ActionsDriveFramesFlipsAndProgress) {
  auto red = TextureCache::getInstance()->addImage("lr.png");
  auto white = TextureCache::getInstance()->addImage("white.png");
  std::vector<RefPtr<Ref>> frames = {RefPtr<Ref>(SpriteFrame::createWithTexture(white)),
                                     RefPtr<Ref>(SpriteFrame::createWithTexture(red))};
  Sprite* s = Sprite::create("white.png");
  s->setPosition(50, 50);
  scene_->addChild(s);
  // At 0.1 s a frame, the second one shows from 0.1 to 0.2 s. The step of 0.15 s below stops in
  // its middle, so small timing errors can't select another frame.
  s->runAction(Animate::create(Animation::create(frames, 0.1f)));
  // Both actions run on the sprite together. The flip has to outlast the change of frame, or red
  // would be on the left again.
  s->runAction(FlipX::create(true));
  harness_->stepSeconds(0.15);
  // The second frame (red | green), mirrored: green on the left.
  EXPECT_EQ(s->getSpriteFrame(), frames[1].get());
  EXPECT_EQ(s->getContentSize(), Size(20, 10));
  auto img = frame();
  EXPECT_TRUE(img.at(45, 50).near(0, 255, 0));
  EXPECT_TRUE(img.at(55, 50).near(255, 0, 0));

  ProgressTimer* p = ProgressTimer::create(Sprite::create("white.png"));
  p->setType(ProgressTimer::Type::BAR);
  p->setMidpoint(Vec2(0, 0.5f));
  p->setBarChangeRate(Vec2(1, 0));
  scene_->addChild(p);
  // The step below lasts as long as the action, so the percentage must have reached the target and
  // not some value on the way.
  p->runAction(ProgressTo::create(0.5f, 50));
  harness_->stepSeconds(0.5);
  EXPECT_FLOAT_EQ(p->getPercentage(), 50);
}

TEST_F(RenderSprite, APictureLessSpriteWithARectangleIsAPlainBox) {
  Sprite* s = Sprite::create();
  s->setTextureRect(Rect(0, 0, 30, 20));
  s->setColor(Color3B(0, 0, 255));
  s->setPosition(50, 50);
  scene_->addChild(s);
  EXPECT_EQ(s->getContentSize(), Size(30, 20));
  auto img = frame();
  // The same 600 = 30 x 20 is counted on the whole screen and inside the box 35..65 by 40..60.
  // Equal counts mean that the box is filled and no blue lies outside it.
  EXPECT_EQ(img.count(0, 0, kW, kH, 0, 0, 255), 600);
  EXPECT_EQ(img.count(35, 40, 65, 60, 0, 0, 255), 600);
  // Without a rectangle it draws nothing.
  scene_->removeAllChildren();
  scene_->addChild(Sprite::create());
  EXPECT_EQ(frame().countOther(0, 0, kW, kH, 0, 0, 0), 0);
}

TEST_F(RenderSprite, LayerColorFillsItsSizeFromTheCorner) {
  LayerColor* l = LayerColor::create(Color4B(0, 0, 255, 255), 30, 20);
  // A layer's position is its bottom-left corner, while the sprites above default to their centre:
  // from (10, 10) a 30 x 20 layer covers x 10..40 and y 10..30.
  l->setPosition(10, 10);
  scene_->addChild(l);
  LayerColor* half = LayerColor::create(Color4B(255, 255, 255, 128), 10, 10);
  half->setPosition(100, 100);
  scene_->addChild(half);
  auto img = frame();
  EXPECT_EQ(img.count(0, 0, kW, kH, 0, 0, 255), 30 * 20);
  EXPECT_EQ(img.count(10, 10, 40, 30, 0, 0, 255), 30 * 20);
  EXPECT_TRUE(img.at(105, 105).near(128, 128, 128, 3));
  // Without a width and height the layer takes the screen's size. It needs no place in the scene
  // for that.
  LayerColor* full = LayerColor::create(Color4B(0, 255, 0, 255));
  EXPECT_EQ(full->getContentSize(), Size(kW, kH));
  // A plain one covers the screen but is transparent until coloured.
  scene_->removeAllChildren();
  LayerColor* plain = LayerColor::create();
  scene_->addChild(plain);
  EXPECT_EQ(plain->getContentSize(), Size(kW, kH));
  EXPECT_EQ(frame().countOther(0, 0, kW, kH, 0, 0, 0), 0);
  plain->setColor(Color3B(100, 100, 100));
  plain->setOpacity(255);
  EXPECT_EQ(frame().count(0, 0, kW, kH, 100, 100, 100), kW * kH);
}

// A sheet with a plain, a rotated, a trimmed and a rotated+trimmed frame.
class RenderAtlas : public fixtures::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Here y counts from the top, while in the images from frame() it counts from the bottom. The
    // expected rows in the tests below are converted accordingly.
    fixtures::writePng(file("sheet.png"), 64, 32, [](int x, int y) -> Rgba {
      // plain: 10x6 at (0,0), left red / right green
      if (x < 10 && y < 6) return x < 5 ? kRed : kGreen;
      // rotated: picture 10x6 (left red / right green) stored turned clockwise as 6x10 at
      // (20,0): the picture's left half is the region's top half.
      if (x >= 20 && x < 26 && y < 10) return y < 5 ? kRed : kGreen;
      // trimmed: 6x4 blue at (40,0)
      if (x >= 40 && x < 46 && y < 4) return kBlue;
      // rotated + trimmed: picture 8x4 (left red / right yellow) stored as 4x8 at (40,10)
      if (x >= 40 && x < 44 && y >= 10 && y < 18) return y < 14 ? kRed : kYellow;
      return fixtures::kClear;
    });
    // Turned frames keep their size before turning: rot.png says {10,6} though it fills 6 x 10
    // pixels of the sheet. The offset runs from the centre of sourceSize to the centre of
    // sourceColorRect, with y up, and the two entries must agree. For trim.png the centres are
    // (10, 10) and (2 + 3, 3 + 2) = (5, 5) from the top-left, giving {-5,5}. The last four entries
    // are invalid on purpose; outside.png, for one, reaches x = 70 on a sheet 64 wide.
    fixtures::writeText(file("sheet.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>plain.png</key><dict>
   <key>frame</key><string>{{0,0},{10,6}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{10,6}}</string>
   <key>sourceSize</key><string>{10,6}</string></dict>
  <key>rot.png</key><dict>
   <key>frame</key><string>{{20,0},{10,6}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{10,6}}</string>
   <key>sourceSize</key><string>{10,6}</string></dict>
  <key>trim.png</key><dict>
   <key>frame</key><string>{{40,0},{6,4}}</string><key>offset</key><string>{-5,5}</string>
   <key>rotated</key><false/><key>sourceColorRect</key><string>{{2,3},{6,4}}</string>
   <key>sourceSize</key><string>{20,20}</string></dict>
  <key>rottrim.png</key><dict>
   <key>frame</key><string>{{40,10},{8,4}}</string><key>offset</key><string>{4,-6}</string>
   <key>rotated</key><true/><key>sourceColorRect</key><string>{{10,14},{8,4}}</string>
   <key>sourceSize</key><string>{20,20}</string></dict>
  <key>nan.png</key><dict>
   <key>frame</key><string>{{nan,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
  <key>negative.png</key><dict>
   <key>frame</key><string>{{0,0},{-4,4}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
  <key>badsource.png</key><dict>
   <key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{inf,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{-4,4}</string></dict>
  <key>outside.png</key><dict>
   <key>frame</key><string>{{60,30},{10,10}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
  }
  // Anchoring at (0, 0) makes x and y the bottom-left corner of the untrimmed box, so expected
  // pixels are simple sums. An unknown name must still give a sprite: the result is used without a
  // null check, and one test passes such a name.
  Sprite* place(const char* name, float x, float y) {
    Sprite* s = Sprite::createWithSpriteFrameName(name);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(x, y);
    scene_->addChild(s);
    return s;
  }
};

TEST_F(RenderAtlas, EachFrameDrawsWhereItBelongs) {
  captureLog();
  // Refusing single frames doesn't fail the load: the result is still true with four of the eight
  // entries rejected.
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
  // Frames reaching past the sheet, or with sizes that are not finite or are negative, are
  // refused, naming them; the others load.
  for (const char* bad : {"outside.png", "nan.png", "negative.png", "badsource.png"}) {
    EXPECT_EQ(logLinesWith(bad), 1) << bad;
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame(bad)) << bad;
  }
  Sprite* trim = place("trim.png", 100, 100);
  EXPECT_EQ(trim->getContentSize(), Size(20, 20));  // the untrimmed size
  place("plain.png", 10, 10);
  place("rot.png", 40, 10);
  place("rottrim.png", 140, 100);
  auto img = frame();
  // plain and rotated read the same: red left, green right, 10 x 6.
  for (int x0 : {10, 40}) {
    EXPECT_EQ(img.count(x0, 10, x0 + 5, 16, 255, 0, 0), 30) << x0;
    EXPECT_EQ(img.count(x0 + 5, 10, x0 + 10, 16, 0, 255, 0), 30) << x0;
  }
  // trimmed: blue 6 x 4 at (2, 3) from the top-left of its 20 x 20 box, i.e. y up 13..17.
  int x0, y0, x1, y1;
  // 24 blue pixels in the whole box and 24 in the expected 6 x 4 rectangle mean that none lies
  // elsewhere in the box. Its top edge is at 120, so 3 down gives 117 and 4 more gives 113.
  EXPECT_EQ(img.count(100, 100, 120, 120, 0, 0, 255), 24);
  EXPECT_EQ(img.count(102, 113, 108, 117, 0, 0, 255), 24);
  // rotated + trimmed: 8 x 4 at (10, 14) from the top-left, i.e. x 150..158, y up 2..6.
  EXPECT_EQ(img.count(150, 102, 154, 106, 255, 0, 0), 16);
  // Red on the left shows that the stored 4 x 8 strip was turned back the right way: its top end
  // becomes the picture's left half, 4 x 4 = 16 pixels.
  EXPECT_EQ(img.count(154, 102, 158, 106, 255, 255, 0), 16);
  (void)x0, (void)y0, (void)x1, (void)y1;
}

TEST_F(RenderAtlas, RemovingTheAtlasDropsItsFramesAndSheet) {
  auto* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
  // Made before the removal, this sprite has to keep its frame and picture usable once both caches
  // have dropped them.
  Sprite* kept = place("plain.png", 10, 10);
  EXPECT_NE(TextureCache::getInstance()->getTextureForKey("sheet.png"), nullptr);
  cache->removeSpriteFramesFromFile("sheet.plist");
  EXPECT_FALSE(cache->hasSpriteFrame("plain.png"));
  EXPECT_FALSE(cache->hasSpriteFrame("rot.png"));
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("sheet.png"), nullptr);
  // A sprite made before keeps drawing its picture.
  EXPECT_EQ(frame().count(10, 10, 15, 16, 255, 0, 0), 30);
  EXPECT_NE(kept->getSpriteFrame(), nullptr);
  cache->removeSpriteFramesFromFile("sheet.plist");  // again: harmless
}

TEST_F(RenderAtlas, MissingNamesAreLoggedOnceAndDrawNothing) {
  captureLog();
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
  // Three sprites ask for the same missing frame, yet the log may name it just once.
  for (int i = 0; i < 3; ++i) place("no_such_frame_77.png", 50, 50);
  Sprite* s = Sprite::create("no_such_picture_77.png");
  s->setPosition(50, 50);
  scene_->addChild(s);
  Sprite::create("no_such_picture_77.png");
  EXPECT_EQ(logLinesWith("no_such_frame_77.png"), 1);
  EXPECT_EQ(logLinesWith("no_such_picture_77.png"), 1);
  int x0, y0, x1, y1;
  EXPECT_FALSE(frame().bounds(0, 0, 0, x0, y0, x1, y1));
}

TEST_F(RenderAtlas, BadAtlasesAndPicturesNameTheFile) {
  fixtures::writeText(file("broken.plist"), "<plist><dict><key>frames</key><dict>");
  fixtures::writeText(file("noframes.plist"),
                      "<plist version=\"1.0\"><dict><key>x</key><string>y</string></dict></plist>");
  fixtures::writeText(file("nosheet.plist"),
                      "<plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key>"
                      "<dict><key>textureFileName</key><string>gone.png</string></dict></dict>"
                      "</plist>");
  // A sheet whose PNG is cut short.
  std::ifstream in(file("sheet.png"), std::ios::binary);
  // The {} is a default-built iterator, which marks the end of the stream, so the string takes the
  // whole file.
  std::string png((std::istreambuf_iterator<char>(in)), {});
  fixtures::writeText(file("cut.png"), png.substr(0, png.size() / 2));
  fixtures::writeText(file("cut.plist"),
                      "<plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key>"
                      "<dict><key>textureFileName</key><string>cut.png</string></dict></dict>"
                      "</plist>");
  struct Case {
    const char* plist;
    const char* named;
  };
  const Case cases[] = {{"broken.plist", "broken.plist"},
                        {"noframes.plist", "noframes.plist"},
                        {"nosheet.plist", "gone.png"},
                        {"cut.plist", "cut.png"},
                        {"absent.plist", "absent.plist"}};
  for (const Case& c : cases) {
    // Declared inside the loop so that a message from the case before can't satisfy the search.
    std::string error;
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.plist, "", error));
    EXPECT_NE(error.find(c.named), std::string::npos) << c.plist << ": " << error;
  }
}

}  // namespace
}  // namespace engine
