/*
 * Awake fills the reference, so it is unset before then.
 */
#include "game/match/ZombieManager.h"

namespace hf {

void ZombieManager::Awake() { self = &gameObject(); }

}  // namespace hf
