#pragma once
// "sandbox": the showcase of the engine layer and the fixture of the rendering test. A lit,
// checkered floor, boxes that throw shadows, a capsule figure with a name label and a health
// bar, a held weapon drawn by its own camera over the world, a gas cloud and a muzzle flash.
namespace hf {
class Scene;
void BuildSandboxScene(Scene& scene);
}  // namespace hf
