#pragma once
// Turns a MapLayout into scene objects: a lit floor tagged "Ground", every box as a static
// collider with a renderer (tag and layer from the layout), and each named point set as empty
// transforms under "Points/<set>", in file order, for spawners and roaming bots to use.
#include <map>
#include <string>
#include <vector>

#include "scenes/map/MapLayout.h"

namespace hf {

class Scene;
class Transform;

struct BuiltMap {
    Transform* geometry = nullptr;
    std::map<std::string, std::vector<Transform*>> points;

    // The named point set, or an empty list.
    const std::vector<Transform*>& Points(const std::string& set) const;
};

class MapBuilder {
public:
    // A box whose layer name is unknown goes on the default layer, with an error line.
    static BuiltMap Build(Scene& scene, const MapLayout& layout);
};

}  // namespace hf
