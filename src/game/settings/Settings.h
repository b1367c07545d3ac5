#pragma once
// The desktop side of the settings screen: its tab pages, the resolution picker, full screen,
// the mouse and volume sliders and the reset of all data. Every widget shows its stored value
// when the panel starts and stores a change at once; the volume also reaches the mixer at once.
//
// Before the first frame: the stored quality and full-screen state, both sliders set from the
// store without raising their change events (nothing is rewritten by merely opening the
// panel), the resolution picker filled with the supported resolutions wider than 1100 pixels
// with the current one selected (the window's own size is added, in order of area, when no
// mode matches it), page 0 shown. The quality level goes
// through `qualityDropdown` when the panel has one; else the screen's quality list owns it.
//
// ResetAllData deletes every stored key and the quest and statistics files, puts the key
// bindings, the palette and the volume back to what a fresh install has, then loads "intro",
// which writes the first-launch values again.
//
// The static `active` / `update` pair is a request to show or hide the panel: the panel's next
// frame applies `active` to its object and clears `update` (an inactive panel runs no frame).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"

namespace hf {

class AudioMixer;
class Dropdown;
class Slider;

class Settings : public Component {
public:
    static constexpr const char* kIntroScene = "intro";
    static constexpr int kShortestListedWidth = 1100;
    static constexpr int kShortestFixedWidth = 1000;

    static inline bool active = false;
    static inline bool update = false;

    AudioMixer* audioMixer = nullptr;  // null: the game's mixer
    Ref<Dropdown> resolutionDropdown;
    Ref<Dropdown> qualityDropdown;
    std::vector<Resolution> resolutions;
    std::vector<Resolution> final_res;
    std::vector<Ref<GameObject>> panels;
    Ref<GameObject> fullscreen_on;
    Ref<GameObject> fullscreen_off;
    int32_t res_index = 0;
    int32_t quality_index = 0;
    std::vector<std::string> fixed_res;
    bool fullscreen = false;
    Ref<Slider> mouseSlider;
    Ref<Slider> volumeSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;

    void Start() override;
    void Update() override;

    void ActivatePanel(int index);
    void SetQuality(int index);
    void UpdateButtons();
    void SetFullscreen(bool isFullscreen);
    void ToogleFullscreen();
    void SetResolution(int index);
    void SetDefaultResolution();
    void SetVolume(float level);
    // The music and effects buses, stored as "music" and "effects" on the scale of "volume".
    void SetMusicVolume(float level);
    void SetEffectsVolume(float level);
    void UpdateMouseSlider(float index);
    void ResetAllData();

    // Start-up: the mixer's "volume" (and "music", "effects") from the store, or the first-launch level while the
    // store has had no first launch yet (an absent level would read as silence).
    static void ApplyStoredVolume();
    // "W" + "x" + "H".
    static std::string Label(const Resolution& r);

private:
    void FillResolutions();
    AudioMixer& mixer() const;
};

}  // namespace hf
