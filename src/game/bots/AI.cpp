#include "game/bots/AI.h"
