#pragma once
// Registers every named scene of the game with the scene manager.
namespace hf {
class SceneManager;
void RegisterScenes(SceneManager& scenes);
}  // namespace hf
