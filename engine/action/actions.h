#pragma once
// Every action in one include.
#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
