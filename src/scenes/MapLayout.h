#pragma once
// A map layout read from content/maps/*.json: the floor, the sun, boxes with tags and layers
// (walls, cover, ramps), and named sets of points (team spawns, free-for-all spawns, roaming
// points, the player start). Scene builders turn it into objects with MapBuilder.
//
//   {"name": "Yard", "floor": {"size": [60, 60], "color": "#8fa37f", "texture": "checker", "tiles": 30},
//    "sun": {"pitch": 50, "yaw": 40, "intensity": 1.1},
//    "boxes": [{"name": "North wall", "tag": "Wall", "position": [0, 2, 30], "size": [60, 4, 1],
//               "yaw": 0, "color": "#9a9a9e", "texture": "noise", "layer": "Default"}],
//    "points": {"red_spawn": [[0, 0, 20]], "roam": [[5, 0, 5]]}, "bots": 10}
//
// Every field but "boxes" and "points" has a default; a bad field fails the whole file with a
// reason that names the file and the field. Numbers have bounds (MapLayout.cpp, beside their
// readers): positions within ±1000 m, box sizes 0.01 to 1000 m, the floor 1 to 1000 m a side,
// angles within ±360°. A new numeric field declares its ContentFile::Bounds the same way.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/ProceduralTexture.h"

namespace hf {

struct MapBox {
    std::string name;
    std::string tag = "Untagged";
    std::string layer = "Default";
    Vector3 position{0.0f};  // centre of the box
    Vector3 size{1.0f};
    float yaw = 0.0f;    // degrees about the vertical axis
    float pitch = 0.0f;  // degrees about the box's own x axis (ramps)
    Color color{0.7f, 0.7f, 0.7f, 1.0f};
    ProceduralTexture texture = ProceduralTexture::Noise;
};

struct MapLayout {
    std::string name;
    Vector2 floorSize{60.0f, 60.0f};
    Color floorColor{0.56f, 0.64f, 0.50f, 1.0f};
    ProceduralTexture floorTexture = ProceduralTexture::Checker;
    float floorTiles = 30.0f;
    float sunPitch = 50.0f;
    float sunYaw = 40.0f;
    float sunIntensity = 1.1f;
    std::vector<MapBox> boxes;
    std::map<std::string, std::vector<Vector3>> points;
    // Bots a match on this map asks for; 0 leaves it to the scene.
    int bots = 0;

    // The named point set, or an empty list.
    const std::vector<Vector3>& Points(const std::string& set) const;

    // Parses `text`; `source` names the file in the reason. On failure `out` is left alone.
    static bool Parse(const std::string& text, const std::string& source, MapLayout& out, std::string& error);
    static bool Load(const std::string& path, MapLayout& out, std::string& error);
};

}  // namespace hf
