#pragma once
// The ground of a footer tab that is not a list of upgrade rows (shop, settings): an opaque black
// under the translucent black, so nothing of the battle shows through, and the tab's top bar.
#include "engine/base/vec2.h"

namespace engine {
class Node;
}

void addTabBacking(engine::Node* parent, const engine::Vec2& screenCentre);
