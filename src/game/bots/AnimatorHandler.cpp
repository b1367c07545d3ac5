#include "game/bots/AnimatorHandler.h"
