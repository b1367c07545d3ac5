#pragma once
// The post-processing stack of a map scene: a layer (and its on/off manager) on the world
// camera, a volume whose profile holds ambient occlusion then motion blur (both inactive until
// their stored key asks for them), and the settings component that reads the keys when the
// scene starts. The held weapon's camera draws after the effects and stays sharp.
namespace hf {

class Camera;
class Player;
class PostProccessSettings;
class Scene;

class PostStack {
public:
    static constexpr const char* kObjectName = "PostProcessing";
    static constexpr const char* kVolumeName = "PostProcessVolume";

    static PostProccessSettings& Build(Scene& scene, Camera& camera);
    // The stack on the hero's first-person camera; null (and a log line) when it has none.
    static PostProccessSettings* ForHero(Scene& scene, const Player& player);
};

}  // namespace hf
