/*
 * Puts the effects layer on a given camera and builds a separate root object that carries the
 * settings, with the volume on a child. Build makes the layer and volume first because the
 * settings component ends up holding pointers to both. ForHero finds the camera and hands it to
 * Build.
 */
#include "scenes/match/PostStack.h"

#include "game/player/Player.h"
#include "game/settings/PostProccessSettings.h"
#include "game/settings/PostProcessManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"

namespace hf {

PostProccessSettings& PostStack::Build(Scene& scene, Camera& camera) {
    GameObject& cameraObject = camera.gameObject();
    PostProcessLayer& layer = cameraObject.AddComponent<PostProcessLayer>();
    cameraObject.AddComponent<PostProcessManager>().layer = &layer;

    GameObject& root = scene.CreateGameObject(kObjectName);
    GameObject& volumeObject = scene.CreateGameObject(kVolumeName, &root.transform());
    PostProcessVolume& volume = volumeObject.AddComponent<PostProcessVolume>();
    // Occlusion first, so the blur smears the shaded picture.
    volume.profile->Add<AmbientOcclusion>();
    volume.profile->Add<MotionBlur>();

    // Sits on the root, not on the volume's child, so deactivating volumeObject does not
    // deactivate the settings too.
    PostProccessSettings& settings = root.AddComponent<PostProccessSettings>();
    settings.layer = &layer;
    settings.volume = &volume;
    settings.volumeObject = &volumeObject;
    return settings;
}

PostProccessSettings* PostStack::ForHero(Scene& scene, const Player& player) {
    // A missing camera object and an object without a Camera component both end as null, so one
    // check covers them.
    Camera* eye = player.cam ? player.cam->GetComponent<Camera>() : nullptr;
    if (!eye) {
        Log::Error("The hero has no camera; the scene runs without screen effects");
        return nullptr;
    }
    return &Build(scene, *eye);
}

}  // namespace hf
