// Progress timers, nine-slices, render textures, clipping, particles and streaks, by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/clipping_node.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render_fixtures.h"

namespace engine {
namespace {

using fixtures::kBlue;
using fixtures::kCyan;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::kYellow;
using fixtures::Rgba;

class RenderDrawables : public fixtures::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fixtures::writePng(file("white40.png"), 40, 40, [](int, int) { return kWhite; });
  }
  ProgressTimer* timer(ProgressTimer::Type type, float percent) {
    Sprite* s = Sprite::create("white40.png");
    ProgressTimer* p = ProgressTimer::create(s);
    p->setType(type);
    p->setPercentage(percent);
    p->setAnchorPoint(Vec2(0, 0));
    p->setPosition(20, 20);
    scene_->addChild(p);
    return p;
  }
};

TEST_F(RenderDrawables, BarProgressCoversItsShareFromTheMidpoint) {
  struct Case {
    const char* what;
    Vec2 midpoint, rate;
    float percent;
    int x0, y0, x1, y1;  // the lit area, inside the 40 x 40 picture
  };
  const Case cases[] = {
      {"from the left, 50%", {0, 0.5f}, {1, 0}, 50, 0, 0, 20, 40},
      {"from the left, 25%", {0, 0.5f}, {1, 0}, 25, 0, 0, 10, 40},
      {"from the right, 50%", {1, 0.5f}, {1, 0}, 50, 20, 0, 40, 40},
      {"from the bottom, 50%", {0.5f, 0}, {0, 1}, 50, 0, 0, 40, 20},
      {"from the top, 75%", {0.5f, 1}, {0, 1}, 75, 0, 10, 40, 40},
      {"from the middle, 50%", {0.5f, 0.5f}, {1, 0}, 50, 10, 0, 30, 40},
      {"full", {0, 0.5f}, {1, 0}, 100, 0, 0, 40, 40},
  };
  for (const Case& c : cases) {
    scene_->removeAllChildren();
    ProgressTimer* p = timer(ProgressTimer::Type::BAR, c.percent);
    p->setMidpoint(c.midpoint);
    p->setBarChangeRate(c.rate);
    auto img = frame();
    const int lit = (c.x1 - c.x0) * (c.y1 - c.y0);
    EXPECT_EQ(img.count(0, 0, kW, kH, 255, 255, 255), lit) << c.what;
    EXPECT_EQ(img.count(20 + c.x0, 20 + c.y0, 20 + c.x1, 20 + c.y1, 255, 255, 255), lit) << c.what;
  }
  scene_->removeAllChildren();
  timer(ProgressTimer::Type::BAR, 0);
  EXPECT_EQ(frame().count(0, 0, kW, kH, 255, 255, 255), 0);
  scene_->removeAllChildren();
  EXPECT_EQ(timer(ProgressTimer::Type::BAR, 150)->getPercentage(), 100);
}

TEST_F(RenderDrawables, RadialProgressSweepsClockwiseFromTwelve) {
  // Quadrant probes, 10 px inside each corner: top-left, top-right, bottom-right, bottom-left.
  const int probes[4][2] = {{30, 50}, {50, 50}, {50, 30}, {30, 30}};
  struct Case {
    float percent;
    bool reverse;
    bool lit[4];
  };
  const Case cases[] = {{25, false, {false, true, false, false}},
                        {50, false, {false, true, true, false}},
                        {75, false, {false, true, true, true}},
                        {25, true, {true, false, false, false}},
                        {100, false, {true, true, true, true}}};
  for (const Case& c : cases) {
    scene_->removeAllChildren();
    ProgressTimer* p = timer(ProgressTimer::Type::RADIAL, c.percent);
    p->setReverseDirection(c.reverse);
    auto img = frame();
    for (int q = 0; q < 4; ++q)
      EXPECT_EQ(img.at(probes[q][0], probes[q][1]).near(255, 255, 255, 40), c.lit[q])
          << c.percent << "% quadrant " << q << (c.reverse ? " reversed" : "");
    // About the right share of the picture is lit.
    int lit = img.countOther(20, 20, 60, 60, 0, 0, 0, 40);
    EXPECT_NEAR(lit, 1600 * c.percent / 100, 1600 * 0.04) << c.percent;
  }
}

TEST_F(RenderDrawables, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
  // 30 x 30: 10 px corners red (top-left), green (top-right), blue (bottom-left), yellow
  // (bottom-right); edges and centre white.
  fixtures::writePng(file("panel.png"), 30, 30, [](int x, int y) -> Rgba {
    bool l = x < 10, r = x >= 20, t = y < 10, b = y >= 20;
    if (l && t) return kRed;
    if (r && t) return kGreen;
    if (l && b) return kBlue;
    if (r && b) return kYellow;
    return kWhite;
  });
  Scale9Sprite* s = Scale9Sprite::create("panel.png", Rect(10, 10, 10, 10));
  s->setContentSize(Size(120, 60));
  s->setAnchorPoint(Vec2(0, 0));
  s->setPosition(40, 50);
  scene_->addChild(s);
  auto img = frame();
  // Corners stay 10 x 10 at the box's corners.
  EXPECT_EQ(img.count(40, 100, 50, 110, 255, 0, 0), 100);
  EXPECT_EQ(img.count(150, 100, 160, 110, 0, 255, 0), 100);
  EXPECT_EQ(img.count(40, 50, 50, 60, 0, 0, 255), 100);
  EXPECT_EQ(img.count(150, 50, 160, 60, 255, 255, 0), 100);
  EXPECT_EQ(img.count(0, 0, kW, kH, 255, 0, 0), 100);
  // Everything else in the box is white.
  EXPECT_EQ(img.count(40, 50, 160, 110, 255, 255, 255), 120 * 60 - 400);
  // The same insets set one border at a time.
  Scale9Sprite* t = Scale9Sprite::create("panel.png");
  for (auto set : {&Scale9Sprite::setInsetLeft, &Scale9Sprite::setInsetRight,
                   &Scale9Sprite::setInsetTop, &Scale9Sprite::setInsetBottom})
    (t->*set)(10);
  EXPECT_EQ(t->getCapInsets(), Rect(10, 10, 10, 10));
  // Smaller than its corners: the corners shrink to fit, nothing spills.
  s->setContentSize(Size(10, 10));
  img = frame();
  EXPECT_EQ(img.countOther(0, 0, kW, kH, 0, 0, 0), 100);
  EXPECT_EQ(img.count(40, 55, 45, 60, 255, 0, 0), 25);
}

TEST_F(RenderDrawables, NineSliceOfATrimmedFrameKeepsItsMargins) {
  // The 30 x 30 picture of the test above with a 5-pixel transparent margin trimmed away: the
  // sheet holds its middle 20 x 20, with 5 px corners.
  fixtures::writePng(file("trimmed.png"), 20, 20, [](int x, int y) -> Rgba {
    bool l = x < 5, r = x >= 15, t = y < 5, b = y >= 15;
    if (l && t) return kRed;
    if (r && t) return kGreen;
    if (l && b) return kBlue;
    if (r && b) return kYellow;
    return kWhite;
  });
  auto tex = TextureCache::getInstance()->addImage("trimmed.png");
  SpriteFrame* f = SpriteFrame::create(tex, Rect(0, 0, 20, 20), false, Vec2(), Size(30, 30));
  Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(f, Rect(10, 10, 10, 10));
  EXPECT_EQ(s->getContentSize(), Size(30, 30));
  s->setContentSize(Size(100, 60));
  s->setAnchorPoint(Vec2(0, 0));
  s->setPosition(40, 50);
  scene_->addChild(s);
  auto img = frame();
  // Each 10 x 10 corner is 5 px of margin and 5 px of colour, next to the inner edge.
  EXPECT_EQ(img.count(45, 100, 50, 105, 255, 0, 0), 25);
  EXPECT_EQ(img.count(130, 100, 135, 105, 0, 255, 0), 25);
  EXPECT_EQ(img.count(45, 55, 50, 60, 0, 0, 255), 25);
  EXPECT_EQ(img.count(130, 55, 135, 60, 255, 255, 0), 25);
  // The margin stays empty; the inside is white.
  EXPECT_EQ(img.countOther(40, 50, 140, 55, 0, 0, 0), 0);
  EXPECT_EQ(img.count(45, 55, 135, 105, 255, 255, 255), 90 * 50 - 100);
  EXPECT_EQ(img.countOther(0, 0, kW, kH, 0, 0, 0), 90 * 50);
}

TEST_F(RenderDrawables, RenderTextureFrameIsTheBaseWithTheOverlayCentred) {
  // Base 40 x 30: top half blue, bottom half cyan. Overlay 10 x 10: top red, bottom green.
  fixtures::writePng(file("base.png"), 40, 30, [](int, int y) { return y < 15 ? kBlue : kCyan; });
  fixtures::writePng(file("over.png"), 10, 10, [](int, int y) { return y < 5 ? kRed : kGreen; });
  // As a composed frame is made: both sprites centred on the base and flipped vertically, since
  // the off-screen texture is stored upside down.
  Sprite* base = Sprite::create("base.png");
  base->setPosition(20, 15);
  base->setFlippedY(true);
  Sprite* over = Sprite::create("over.png");
  over->setPosition(20, 15);
  over->setFlippedY(true);
  RenderTexture* rt = RenderTexture::create(40, 30);
  rt->begin();
  rt->render(base);
  rt->render(over);
  rt->end();
  ASSERT_NE(rt->getTexture(), nullptr);
  SpriteFrame* composed = SpriteFrame::createWithTexture(rt->getTexture(), Rect(0, 0, 40, 30));
  Sprite* shown = Sprite::createWithSpriteFrame(composed);
  shown->setAnchorPoint(Vec2(0, 0));
  shown->setPosition(10, 10);
  scene_->addChild(shown);
  auto img = frame();
  // Upright base: blue above, cyan below.
  EXPECT_TRUE(img.at(12, 38).near(0, 0, 255));
  EXPECT_TRUE(img.at(12, 12).near(0, 255, 255));
  // The overlay sits in the middle (15..25, 10..20 of the base), upright: red above green.
  EXPECT_EQ(img.count(25, 25, 35, 30, 255, 0, 0), 50);
  EXPECT_EQ(img.count(25, 20, 35, 25, 0, 255, 0), 50);
  EXPECT_EQ(img.count(0, 0, kW, kH, 255, 0, 0), 50);
  // The saved PNG shows the drawing as it was drawn (here: the flipped sprites).
  ASSERT_TRUE(rt->saveToFile(file("composed.png")));
  auto saved = engine::testing::Image::load(file("composed.png"));
  ASSERT_EQ(saved.width(), 40);
  EXPECT_TRUE(saved.at(20, 27).near(0, 255, 255));
  EXPECT_TRUE(saved.at(20, 17).near(0, 255, 0));
}

TEST_F(RenderDrawables, ClippingNodeShowsContentOnlyInsideItsStencil) {
  LayerColor* stencil = LayerColor::create(Color4B(255, 255, 255, 255), 50, 40);
  stencil->setPosition(30, 20);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255), kW, kH));
  scene_->addChild(clip);
  auto img = frame();
  EXPECT_EQ(img.count(0, 0, kW, kH, 0, 255, 0), 50 * 40);
  EXPECT_EQ(img.count(30, 20, 80, 60, 0, 255, 0), 50 * 40);
  // Inverted: everywhere but the stencil.
  clip->setInverted(true);
  img = frame();
  EXPECT_EQ(img.count(0, 0, kW, kH, 0, 255, 0), kW * kH - 50 * 40);
  EXPECT_EQ(img.count(30, 20, 80, 60, 0, 255, 0), 0);
}

TEST_F(RenderDrawables, InvertedAlphaStencilCutsThePicturesOutline) {
  // A 20 x 20 disc on a transparent square as the stencil, over a half-opaque grey cover.
  fixtures::writePng(file("disc.png"), 20, 20, [](int x, int y) -> Rgba {
    float dx = x + 0.5f - 10, dy = y + 0.5f - 10;
    return dx * dx + dy * dy < 64 ? kWhite : fixtures::kClear;
  });
  scene_->addChild(LayerColor::create(Color4B(0, 0, 255, 255), kW, kH));
  Sprite* disc = Sprite::create("disc.png");
  disc->setPosition(100, 80);
  disc->setScale(2);
  ClippingNode* clip = ClippingNode::create(disc);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.1f);
  LayerColor* cover = LayerColor::create(Color4B(255, 255, 255, 255), kW, kH);
  cover->setOpacity(128);
  clip->addChild(cover);
  scene_->addChild(clip);
  auto img = frame();
  EXPECT_TRUE(img.at(100, 80).near(0, 0, 255)) << "the hole shows what is below";
  EXPECT_TRUE(img.at(110, 80).near(0, 0, 255));
  // Outside the disc (radius 16 at scale 2) the cover lies half over the blue.
  EXPECT_TRUE(img.at(100, 100).near(128, 128, 255, 4));
  EXPECT_TRUE(img.at(10, 10).near(128, 128, 255, 4));
  // Corners of the stencil's square are transparent, so they stay covered.
  EXPECT_TRUE(img.at(100 - 18, 80 - 18).near(128, 128, 255, 4));
}

TEST_F(RenderDrawables, ParticleFileEmitsMovesAndEnds) {
  fixtures::writePng(file("dot.png"), 4, 4, [](int, int) { return kWhite; });
  fixtures::writeText(file("burst.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>duration</key><real>0.5</real>
 <key>maxParticles</key><integer>20</integer>
 <key>emissionRate</key><real>40</real>
 <key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0</real>
 <key>speed</key><real>60</real><key>speedVariance</key><real>0</real>
 <key>angle</key><real>90</real><key>angleVariance</key><real>0</real>
 <key>gravityx</key><real>0</real><key>gravityy</key><real>0</real>
 <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
 <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
 <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
 <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
 <key>startParticleSize</key><real>6</real><key>finishParticleSize</key><real>6</real>
 <key>sourcePositionVariancex</key><real>0</real><key>sourcePositionVariancey</key><real>0</real>
 <key>textureFileName</key><string>dot.png</string>
</dict></plist>)");
  ParticleSystem* p = ParticleSystem::create("burst.plist");
  ASSERT_NE(p->getTexture(), nullptr);
  EXPECT_EQ(p->getTotalParticles(), 20);
  EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
  p->setPosition(100, 40);
  p->setAutoRemoveOnFinish(true);
  p->retain();
  scene_->addChild(p);
  harness_->stepSeconds(0.25);
  EXPECT_GT(p->getParticleCount(), 5);
  const int countAtQuarter = p->getParticleCount();
  EXPECT_TRUE(p->isActive());
  // Straight up at 60 per second: red above the source, nothing below it.
  auto img = frame();
  EXPECT_GT(img.count(90, 41, 110, 70, 255, 0, 0), 0);
  EXPECT_EQ(img.count(0, 0, kW, 36, 255, 0, 0), 0);
  harness_->stepSeconds(0.4);
  EXPECT_FALSE(p->isActive());
  harness_->stepSeconds(0.6);
  EXPECT_EQ(p->getParticleCount(), 0);
  EXPECT_EQ(p->getParent(), nullptr) << "removed itself when finished";
  // Restarting brings it back to life.
  p->resetSystem();
  EXPECT_TRUE(p->isActive());
  const auto texture = p->getTexture();
  p->release();

  // The next one from the same file (its settings kept, not read again) is the same effect.
  ParticleSystem* again = ParticleSystem::create("burst.plist");
  EXPECT_EQ(again->getTexture(), texture);
  EXPECT_EQ(again->getTotalParticles(), 20);
  EXPECT_FLOAT_EQ(again->getDuration(), 0.5f);
  EXPECT_FLOAT_EQ(again->getEmissionRate(), 40.0f);
  again->setPosition(100, 40);
  scene_->addChild(again);
  harness_->stepSeconds(0.25);
  EXPECT_EQ(again->getParticleCount(), countAtQuarter);
  auto second = frame();
  EXPECT_GT(second.count(90, 41, 110, 70, 255, 0, 0), 0);
  EXPECT_EQ(second.count(0, 0, kW, 36, 255, 0, 0), 0);
}

// In a run that draws nothing a particle is only its lifetime; it must still take the same draws,
// or every lifetime after the first would change and with it when the effect ends.
TEST_F(RenderDrawables, UnseenParticlesLiveAsLongAsDrawnOnes) {
  auto* director = Director::getInstance();
  for (double finishSize : {-1.0, 6.0}) {
    const ValueMap settings = {{"duration", Value(0.6)},
                               {"maxParticles", Value(12)},
                               {"emissionRate", Value(50.0)},
                               {"particleLifespan", Value(0.4)},
                               {"particleLifespanVariance", Value(0.3)},
                               {"speed", Value(40.0)},
                               {"speedVariance", Value(10.0)},
                               {"angleVariance", Value(180.0)},
                               {"startParticleSize", Value(4.0)},
                               {"startParticleSizeVariance", Value(2.0)},
                               {"finishParticleSize", Value(finishSize)},
                               {"finishParticleSizeVariance", Value(1.0)},
                               {"startColorVarianceRed", Value(0.5)}};
    std::vector<int> counts[2];
    for (bool unseen : {false, true}) {
      director->setDrawsNothing(unseen);
      std::string error;
      ParticleSystem* p = ParticleSystem::createWithValueMap(settings, "unseen", error);
      ASSERT_TRUE(error.empty()) << error;
      p->setAutoRemoveOnFinish(true);
      p->retain();
      scene_->addChild(p);
      for (int frame = 0; frame < 90; ++frame) {
        harness_->stepFrames(1);
        counts[unseen].push_back(p->getParticleCount());
      }
      EXPECT_EQ(p->getParent(), nullptr) << "finished within a second and a half";
      p->release();
    }
    director->setDrawsNothing(false);
    EXPECT_EQ(counts[0], counts[1]) << "finish size " << finishSize;
    EXPECT_EQ(*std::max_element(counts[0].begin(), counts[0].end()), 12);
  }
}

TEST_F(RenderDrawables, BadParticleFilesNameTheFileAndGoAway) {
  captureLog();
  fixtures::writeText(file("p_broken.plist"), "<plist><dict><key>duration</key>");
  fixtures::writeText(file("p_nan.plist"),
                      "<plist version=\"1.0\"><dict><key>maxParticles</key><string>many</string>"
                      "</dict></plist>");
  fixtures::writeText(file("p_zero.plist"),
                      "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>0</integer>"
                      "</dict></plist>");
  for (const char* name : {"p_broken.plist", "p_nan.plist", "p_zero.plist", "p_absent.plist"}) {
    ParticleSystem* p = ParticleSystem::create(name);
    EXPECT_FALSE(p->isActive()) << name;
    EXPECT_EQ(logLinesWith(name), 1) << name;
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p);
  }
  harness_->stepFrames(2);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(RenderDrawables, MotionStreakFollowsAndFades) {
  fixtures::writePng(file("smoke.png"), 4, 4, [](int, int) { return kWhite; });
  MotionStreak* m = MotionStreak::create(0.4f, 3, 6, Color3B(255, 0, 0), "smoke.png");
  scene_->addChild(m);
  m->setPosition(20, 80);
  for (int i = 0; i < 12; ++i) {
    harness_->stepFrames(1);
    m->setPosition(20 + 10 * (i + 1), 80);
  }
  EXPECT_GE(m->getPointCount(), 10u);
  auto img = frame();
  // The ribbon lies along y = 80, stroke 6.
  EXPECT_GT(img.countOther(30, 77, 140, 84, 0, 0, 0), 100);
  EXPECT_EQ(img.countOther(0, 90, kW, kH, 0, 0, 0), 0);
  // Standing still, the tail runs out after the fade time.
  harness_->stepSeconds(0.6);
  EXPECT_LE(m->getPointCount(), 1u);
}

}  // namespace
}  // namespace engine
