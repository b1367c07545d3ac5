#pragma once
// The settings screen: four pages (game, graphics, sound, more) on a card, every widget bound
// to its stored key, as the menu shows it (the "Settings" screen) and as the pause screen
// shows it over a match. Over a match it leaves out what would end the match: the link to the
// key bindings scene and the reset of all data.
//
//   game      auto-shoot, aim assist, blood, haptics, team colours; touch and mouse
//             sensitivity, HUD scale, the key bindings ("controls")
//   graphics  quality, frame-rate cap, motion blur, ambient occlusion; window size, full screen
//   sound     volume, sound on/off
//   more      credits, reset of all data (asks first)
#include <functional>
#include <string>
#include <vector>

namespace hf {

class Component;
class GameObject;
class QualityManager;

class SettingsScreen {
public:
    static constexpr const char* kControlsScene = "controls";
    // Frame-rate caps on offer; option 0 (the first-launch "max_fps") is the rate the first
    // launch sets.
    static const std::vector<std::string>& FpsOptions();
    static const std::vector<std::string>& QualityOptions();
    static const std::vector<std::string>& PaletteOptions();
    // The bot difficulty levels by stored "difficulty" value.
    static const std::vector<std::string>& DifficultyOptions();

    struct Options {
        std::string name = "Settings";
        bool inMatch = false;
        // The BACK button.
        std::function<void()> back;
        // Applies the frame-rate cap; made on `name`'s object when null.
        QualityManager* quality = nullptr;
        // The object whose activity follows "sound" (the scene's listener); none: the switch
        // only stores the key for the scenes that come.
        GameObject* listener = nullptr;
    };

    // A full-screen page under `parent` (a canvas or one of its rects); returns its object.
    static GameObject& Build(Component& parent, const Options& options);
};

}  // namespace hf
