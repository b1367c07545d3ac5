#include "game/hud/TextEffectManager.h"
