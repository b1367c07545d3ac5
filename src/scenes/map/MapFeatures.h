#pragma once
// Builds the mode features of a map layout into a scene: grass patches (GrassGroup), medkits
// (Medkit), timed pickups (TimedProp with health and shield pickups), the capture zone
// (ConquerManager) and the payload with its track (Train). Area volumes (medkits, zone,
// payload area, pickups) sit on the "Ignore Raycast" layer, which neither bot sight nor
// auto-shoot rays meet; grass stays on the default layer so a patch hides what is inside it.
#include "scenes/map/MapLayout.h"

namespace hf {

class Scene;
class Transform;
class ConquerManager;
class Train;

class MapFeatures {
public:
    // The payload's area around its centre, in units.
    static constexpr float kTrainAreaHalfWidth = 5.0f;
    static constexpr float kTrainAreaHalfLength = 6.0f;

    static void BuildGrass(Scene& scene, const MapLayout& layout, Transform& parent);
    static void BuildMedkits(Scene& scene, const MapLayout& layout, Transform& parent);
    static void BuildPickups(Scene& scene, const MapLayout& layout, Transform& parent);
    // Null when the layout has no zone.
    static ConquerManager* BuildZone(Scene& scene, const MapLayout& layout, Transform& parent);
    // Null when the layout has no track.
    static Train* BuildTrack(Scene& scene, const MapLayout& layout, Transform& parent);
};

}  // namespace hf
