#include "game/bots/BotSkills.h"
