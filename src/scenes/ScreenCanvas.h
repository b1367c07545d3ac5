#pragma once
// The screen-space canvas every screen of the game lays out on: widgets are placed on a
// 1920x1080 reference area that is always wholly visible. A 4:3 screen adds reference height
// above and below, a 19.5:9 phone adds width at the sides; corner-anchored widgets follow the
// corners, so nothing runs off an edge and nothing is scaled past the screen's shorter side.
#include <string>

namespace hf {

class Canvas;
class Scene;

class ScreenCanvas {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    static Canvas& Create(Scene& scene, const std::string& name, int sortingOrder = 0);
};

}  // namespace hf
