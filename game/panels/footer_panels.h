#pragma once
// The panel behind each footer tab. The battle layer creates each once through createFooterPanel
// and slides it up and down; a tab whose panel is not built yet gets an empty panel.
#include "engine/scene/node.h"

class Game;

// The panel of `tab` (FooterTab), not yet added anywhere.
engine::Node* createFooterPanel(int tab, Game* game);

// A transparent full-screen layer holding only the tabs' dark backing rectangle: what a tab
// shows until its panel exists. It offers nothing to tap.
engine::Node* createEmptyFooterPanel();
