/*
 * Hands the scene manager a build function under the name of each scene, so that a scene can be
 * asked for by name.
 */
#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/front/ControlsScene.h"
#include "scenes/front/IntroScene.h"
#include "scenes/front/LobbyScene.h"
#include "scenes/match/MatchScene.h"
#include "scenes/front/MenuScene.h"
#include "scenes/front/NetLobbyScene.h"
#include "scenes/front/RewardScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/match/TutorialScene.h"

namespace hf {

void RegisterScenes(SceneManager& scenes) {
    // A scene with nothing in it: the smallest thing the runner can load.
    scenes.Register("empty", [](Scene& scene) { scene.CreateGameObject("Root"); });
    // The sandbox header declares only a build function, so its name is given here; a scene class
    // such as ControlsScene passes its own kName from Register.
    scenes.Register("sandbox", BuildSandboxScene);
    MatchScene::Register(scenes);
    RewardScene::Register(scenes);
    ControlsScene::Register(scenes);
    IntroScene::Register(scenes);
    MenuScene::Register(scenes);
    LobbyScene::Register(scenes);
    NetLobbyScene::Register(scenes);
    TutorialScene::Register(scenes);
}

}  // namespace hf
