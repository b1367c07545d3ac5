#include "game/bots/BotDatabase.h"
