#pragma once
// The simulated matchmaking of the lobby scene ("lobby_demo"): counts ten players in, the
// first at once and each further one 0.2 to 0.5 s later, showing the count and "/10", then
// loads `sceneName` one second after the tenth. No network is involved.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace hf {

class Animator;
class Image;
class Text;

class Lobby : public Component {
public:
    static constexpr int32_t kPlayers = 10;
    static constexpr float kShortestStep = 0.2f;
    static constexpr float kLongestStep = 0.5f;
    static constexpr float kLoadDelay = 1.0f;

    bool fakeLobby = true;
    Ref<Text> counter;
    int32_t finded = 0;
    float timer = 0.0f;
    Ref<Animator> anim;  // bool "finded"
    Ref<Image> fill;
    Ref<Image> backgroundImage;
    std::vector<SpriteRef> images;
    std::string sceneName;

    void Start() override;
    void FindPlayer();

private:
    Routine SearchTimer();
    Routine LoadTimer();
};

}  // namespace hf
