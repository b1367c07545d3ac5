#include "game/bots/PoisonProp.h"
