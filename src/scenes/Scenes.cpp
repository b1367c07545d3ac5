/*
 * Gives the scene manager a name and a build function for each scene. Most scene classes register
 * themselves under a name of their own; only the empty scene and the sandbox are named here.
 */
#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/ControlsScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScene.h"
#include "scenes/NetLobbyScene.h"
#include "scenes/RewardScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/TutorialScene.h"

namespace hf {

void RegisterScenes(SceneManager& scenes) {
    // A scene with nothing in it: the smallest thing the runner can load.
    scenes.Register("empty", [](Scene& scene) { scene.CreateGameObject("Root"); });
    // BuildSandboxScene is a free function without a name constant, so this string is what has to
    // be used to load it.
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
