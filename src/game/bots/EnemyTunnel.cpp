#include "game/bots/EnemyTunnel.h"
