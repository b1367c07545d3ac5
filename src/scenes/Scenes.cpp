#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/ControlsScene.h"
#include "scenes/MatchScene.h"
#include "scenes/NetLobbyScene.h"
#include "scenes/PlaceholderMenuScene.h"
#include "scenes/RewardScene.h"
#include "scenes/SandboxScene.h"

namespace hf {

void RegisterScenes(SceneManager& scenes) {
    // A scene with nothing in it: the smallest thing the runner can load.
    scenes.Register("empty", [](Scene& scene) { scene.CreateGameObject("Root"); });
    scenes.Register("sandbox", BuildSandboxScene);
    MatchScene::Register(scenes);
    RewardScene::Register(scenes);
    ControlsScene::Register(scenes);
    NetLobbyScene::Register(scenes);
    // Last, so the real menu and lobby take their names once they are registered above.
    PlaceholderMenuScene::Register(scenes);
}

}  // namespace hf
