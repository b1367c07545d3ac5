/*
 * Turns its object toward a camera each frame and can switch off a parent object after a delay.
 */
#include "game/bots/LookPlayer.h"

#include "game/player/Player.h"

namespace hf {

void LookPlayer::Start() {
    if (findCam) cam = Player::globalCam;
    if (destroy) StartTimer();
}

void LookPlayer::Update() {
    if (cam) transform().LookAt(cam->transform().position());
}

void LookPlayer::StartTimer() { RestartRoutine(timer_, Timer()); }

Routine LookPlayer::Timer() {
    co_await wait(time);
    // Both conditions are read after the wait, so values set while it runs still count.
    if (playerBullet && parent) parent->SetActive(false);
}

}  // namespace hf
