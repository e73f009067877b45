/*
 * Puts the shared Director into a known state for a test and then drives it by hand. The
 * constructor resets it, sets size, clock, seed and paths, and installs a headless renderer; the
 * destructor undoes this. The stepping, touch and back helpers act on that same global Director,
 * so harnesses alive together would share one engine. Input is dispatched first and a frame is
 * stepped after it.
 */
#include "engine/testing/harness.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "korvel/build_config.h"

namespace engine::testing {

std::string testAssetsDir() {
  if (const char* env = std::getenv("KORVEL_ASSETS"); env && *env) return env;
  return korvel::build::kDefaultAssetsDir;
}

Harness::Harness(HarnessOptions options) : options_(options) {
  Director* d = Director::getInstance();
  // The resets run before any configuration, so that the settings below are applied to a Director
  // already cleared of the previous test's state.
  d->resetForTests();
  d->resetServices();
  d->setDesignResolutionSize(options_.designWidth, options_.designHeight);
  d->setHeadless(true);
  d->getClock()->set(options_.clockStart);
  d->getRandom()->seed(options_.seed);
  if (options_.setUpFiles) {
    FileUtils* files = d->getFileUtils();
    files->setWritablePath(tempDir_.path());
    std::string assets = testAssetsDir();
    // A slash is added only when missing, and an empty directory stays empty instead of turning
    // into the root "/".
    if (!assets.empty() && assets.back() != '/') assets += '/';
    files->setSearchPaths({assets});
  }
  std::string error;
  renderer_ = SdlRenderer::createHeadless(static_cast<int>(options_.designWidth),
                                          static_cast<int>(options_.designHeight), error);
  d->setRenderer(renderer_.get());
}

Harness::~Harness() {
  Director* d = Director::getInstance();
  d->resetForTests();
  d->resetServices();
  // The Director holds a raw pointer, and renderer_ is destroyed only after this body ends, so the
  // pointer must be cleared here or it would dangle.
  d->setRenderer(nullptr);
}

void Harness::runScene(Scene* scene) {
  Director* d = Director::getInstance();
  // Read before runWithScene, which can change the answer.
  bool replacing = d->getRunningScene() != nullptr;
  d->runWithScene(scene);
  if (replacing) stepFrames(1);
}

Scene* Harness::scene() const {
  return Director::getInstance()->getRunningScene();
}

void Harness::stepFrames(int frames) {
  Director* d = Director::getInstance();
  // A false from step() ends the loop early, so fewer frames than asked may run; zero or a
  // negative count runs none.
  for (int i = 0; i < frames; ++i)
    if (!d->step()) break;
}

void Harness::stepSeconds(double seconds) {
  // Partial frames round up: 0.51 s at 1/60 is 30.6 frames, so 31 run.
  double dt = Director::getInstance()->getAnimationInterval();
  // A whisker below a whole frame count is that count (0.5 s at 1/60 is 30 frames, not 31).
  stepFrames(static_cast<int>(std::ceil(seconds / dt - 1e-6)));
}

void Harness::tap(const Vec2& p, int id) {
  Director* d = Director::getInstance();
  d->dispatchTouchBegan(id, p);
  d->dispatchTouchEnded(id, p);
  stepFrames(1);
}

void Harness::touchDown(const Vec2& p, int id) {
  Director::getInstance()->dispatchTouchBegan(id, p);
  stepFrames(1);
}

void Harness::touchMove(const Vec2& p, int id) {
  Director::getInstance()->dispatchTouchMoved(id, p);
  stepFrames(1);
}

void Harness::touchUp(const Vec2& p, int id) {
  Director::getInstance()->dispatchTouchEnded(id, p);
  stepFrames(1);
}

void Harness::pressBack() {
  Director::getInstance()->dispatchBackKey();
  stepFrames(1);
}

Node* findByTags(Node* root, const std::vector<int>& tags) {
  // An empty path returns root itself, and a null root gives null.
  Node* node = root;
  for (int tag : tags) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

Node* findByTags(Node* root, std::initializer_list<int> tags) {
  return findByTags(root, std::vector<int>(tags));
}

Node* findByName(Node* root, const std::string& name) {
  if (!root) return nullptr;
  // The parent is tested before its children, so with duplicate names the outermost node on a
  // branch wins, then the earlier child.
  if (root->getName() == name) return root;
  for (Node* child : root->getChildren())
    if (Node* found = findByName(child, name)) return found;
  return nullptr;
}

std::string labelText(const Node* node) {
  return node ? node->getDescriptionText() : std::string();
}

}  // namespace engine::testing
