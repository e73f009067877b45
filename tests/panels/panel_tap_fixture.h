#pragma once
// Helpers for panel tests on top of the battle fixture: tapping a node where the player sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/node.h"
#include "tests/battle/game_fixture.h"

namespace panel_test {

class PanelTest : public battle_test::GameTest {
 protected:
  // The world position of the centre of a node's box.
  static engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  void tapNode(const engine::Node* node, int touchId = 0) {
    ASSERT_NE(node, nullptr);
    harness_.tap(centreOf(node), touchId);
  }
  // A file in the writable directory, for fixtures; returns its absolute path.
  std::string writeFile(const std::string& name, const std::string& text) const {
    const std::string path = harness_.writablePath() + name;
    std::ofstream(path) << text;
    return path;
  }
};

}  // namespace panel_test
