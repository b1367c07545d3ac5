#pragma once
// A map layout read from content/maps/*.json: the floor, the sun and sky, boxes with tags and
// layers (walls, cover, ramps, props), and named sets of points (team spawns, free-for-all
// spawns, roaming points, the player start). Scene builders turn it into objects with
// MapBuilder, which also gives the map its look (see content/maps/README.md).
//
//   {"name": "Yard", "floor": {"size": [60, 60], "material": "grass"},
//    "sun": {"pitch": 50, "yaw": 40, "intensity": 1.1},
//    "sky": {"zenith": "#3f78c8", "horizon": "#c4d8ea", "clouds": 0.45, "fog": [35, 150]},
//    "boxes": [{"name": "North wall", "tag": "Wall", "position": [0, 2, 30], "size": [60, 4, 1],
//               "yaw": 0, "material": "concrete", "kind": "wall_opening", "opening": [2, 2.4, 0]},
//              {"name": "Crate", "tag": "Wall", "position": [4, 0.75, 2], "size": [1.5, 1.5, 1.5],
//               "kind": "crate"}],
//    "points": {"red_spawn": [[0, 0, 20]], "roam": [[5, 0, 5]]}, "bots": 10}
//
// Box fields: name, tag, layer, position (centre), size, yaw, pitch (ramps), and for the look:
//   "material"  concrete, metal, wood, grass, sand, plaster or paint (MapMaterials): colour,
//               texture and gloss, with the texture laid at a fixed size in the world;
//   "color"     the box's colour: with a material it replaces the material's own colour and
//               keeps its texture and gloss;
//   "texture"   none, checker, grass, noise, concrete, metal, wood or sand: for a box without
//               a material (older layouts);
//   "kind"      what the box is built as (MapProps): "block" (default, a plain box), "crate"
//               (framed, wood), "barrel" (a ribbed drum, metal), "low_wall" (capped, concrete),
//               "wall_opening" (a wall with a doorway or window, concrete), "ramp" (a pitched
//               slab), "platform" (a raised deck on posts, metal) or "landmark" (the map's one
//               tall sight line marker: a mast with a tank and a beacon above the box),
//               "obelisk", "clock_tower" or "signal_tower" (other maps' landmarks), and the
//               props "container", "shed", "kiosk", "planter" and "bench" (README of the maps);
//   "opening"   for "wall_opening": [width, height, sill] of the gap at the wall's middle
//               (default [1.6, 2.2, 0]; a sill above 0 makes a window).
// A kind's material is used when the box names none. The floor takes "material", "color",
// "texture" and "tiles" (texture repeats across the floor, for a floor without a material).
// "sky": zenith and horizon colours, cloud cover 0..1, fog start and end distance.
//
// Every field but "boxes" and "points" has a default; a bad field fails the whole file with a
// reason that names the file and the field. Numbers have bounds (MapLayout.cpp, beside their
// readers): positions within ±1000 m, box sizes 0.01 to 1000 m, the floor 1 to 1000 m a side,
// angles within ±360°. A new numeric field declares its ContentFile::Bounds the same way.
// Lists have counts the same way (ContentFile::Count): at most 2000 boxes, 64 point sets of
// at most 1024 points each, 256 grass patches, 64 medkits and 64 pickups of 1 to 8 kinds.
// Older layouts (colour and texture only) load and look as before.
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
    std::string material;  // empty: colour and texture as given
    bool colorGiven = false;
    std::string kind = "block";
    Vector3 opening{1.6f, 2.2f, 0.0f};  // wall_opening: width, height, sill
};

struct MapSky {
    Color zenith{0.25f, 0.47f, 0.8f, 1.0f};
    Color horizon{0.77f, 0.85f, 0.92f, 1.0f};
    float clouds = 0.45f;
    float fogStart = 35.0f;
    float fogEnd = 150.0f;
};

// Map features of the modes, each an optional section of the layout:
//   "grass":   [{"position": [x, y, z], "size": [w, h, d], "color": "#4f8a3a"}]   cover that hides
//   "medkits": [{"position": [...], "size": [...], "team": "Red" | "Blue", "time": 60}]
//   "pickups": [{"position": [...], "kinds": ["health", "shield", "shield"], "time": 20}]
//              (a spawner never draws the last kind of its list)
//   "zone":    {"position": [...], "size": [...]}                       the capture zone
//   "track":   {"start": [x, 0, z], "length": 40}                       the payload, toward +z
//   "countdown": 180                          seconds of the deathmatch and payload clocks
struct MapGrass {
    Vector3 position{0.0f};  // centre of the patch on the ground
    Vector3 size{4.0f, 1.4f, 4.0f};
    Color color{0.31f, 0.54f, 0.23f, 1.0f};
};

struct MapMedkit {
    Vector3 position{0.0f};
    Vector3 size{3.0f, 2.0f, 3.0f};
    bool redTeam = false;
    float time = 60.0f;  // seconds it keeps healing the bots inside
};

struct MapPickup {
    Vector3 position{0.0f};
    std::vector<std::string> kinds;  // "health" or "shield"
    int time = 20;                   // seconds before each new pickup
};

struct MapVolume {
    bool present = false;
    Vector3 position{0.0f};
    Vector3 size{8.0f, 3.0f, 8.0f};
};

struct MapTrack {
    bool present = false;
    Vector3 start{0.0f};
    float length = 40.0f;  // from the start to either end
};

struct MapLayout {
    std::string name;
    Vector2 floorSize{60.0f, 60.0f};
    Color floorColor{0.56f, 0.64f, 0.50f, 1.0f};
    ProceduralTexture floorTexture = ProceduralTexture::Checker;
    float floorTiles = 30.0f;
    std::string floorMaterial;
    bool floorColorGiven = false;
    MapSky sky;
    float sunPitch = 50.0f;
    float sunYaw = 40.0f;
    float sunIntensity = 1.1f;
    std::vector<MapBox> boxes;
    std::map<std::string, std::vector<Vector3>> points;
    std::vector<MapGrass> grass;
    std::vector<MapMedkit> medkits;
    std::vector<MapPickup> pickups;
    MapVolume zone;
    MapTrack track;
    float countdown = 180.0f;
    // Bots a match on this map asks for; 0 leaves it to the scene.
    int bots = 0;

    // The named point set, or an empty list.
    const std::vector<Vector3>& Points(const std::string& set) const;

    // Parses `text`; `source` names the file in the reason. On failure `out` is left alone.
    static bool Parse(const std::string& text, const std::string& source, MapLayout& out, std::string& error);
    static bool Load(const std::string& path, MapLayout& out, std::string& error);
};

}  // namespace hf
