/*
 * Connects the settings widgets, the preference store and the platform's screen, quality and
 * mixer. Start fills the widgets from the store and builds the resolution list; after that the
 * volume, quality and resolution setters each apply a change and write its key. final_res runs
 * parallel to the dropdown's options, so the index the dropdown reports can be used on it
 * directly. ApplyStoredVolume needs no panel and also serves ResetAllData, which depends on the
 * store being emptied first.
 */
#include "game/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "game/match/TeamColors.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/StoredSettings.h"
#include "game/settings/KeyBindingPrefs.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"

namespace hf {
namespace {

// The quest slots ("Quest" + slot + ".json") and the statistics file of the data folder.
void DeleteDataFiles() {
    const std::string folder = Application::persistentDataPath();
    if (folder.empty()) return;
    // The whole file name has to match: "Quest12.json" and "stats.json" are deleted, "Quest.json"
    // and "Quest1.json.bak" stay.
    static const std::regex kDataFile(R"(Quest[0-9]+\.json|stats\.json)");
    std::error_code ec;
    std::vector<std::string> doomed;
    // Paths are collected first and deleted afterwards, so the folder does not change under the
    // iterator. With `ec`, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && std::regex_match(entry.path().filename().string(), kDataFile)) {
            doomed.push_back(entry.path().string());
        }
    }
    for (const std::string& path : doomed) {
        std::string error;
        // A failed deletion is logged and the remaining files are still tried.
        if (!Files::Delete(path, &error)) Log::Error("Reset of all data could not delete " + path + ": " + error);
    }
}

}  // namespace

std::string Settings::Label(const Resolution& r) { return std::to_string(r.width) + "x" + std::to_string(r.height); }

AudioMixer& Settings::mixer() const { return audioMixer ? *audioMixer : AudioMixer::main(); }

void Settings::ApplyStoredVolume() {
    // While this is false the volume is 7 and Master stays unmuted, because a "sound" key not yet
    // written would not read 1 and would silence the first launch.
    const bool firstLaunchDone = PlayerPrefs::GetInt(prefs::launch) != 0;
    AudioMixer::main().SetFloat("volume", firstLaunchDone ? StoredSettings::Volume() : StoredSettings::kDefaultVolume);
    AudioMixer::main().SetFloat("music", StoredSettings::MusicVolume());
    AudioMixer::main().SetFloat("effects", StoredSettings::EffectsVolume());
    AudioMixer::main().SetGroupMute("Master", firstLaunchDone && PlayerPrefs::GetInt(prefs::sound) != 1);
}

void Settings::Start() {
    quality_index = PlayerPrefs::GetInt(prefs::quality);
    fullscreen = Screen::fullScreen();
    if (mouseSlider) mouseSlider->SetValueWithoutNotify(static_cast<float>(PlayerPrefs::GetInt(prefs::mouse)));
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(StoredSettings::Volume());
    if (musicSlider) musicSlider->SetValueWithoutNotify(StoredSettings::MusicVolume());
    if (effectsSlider) effectsSlider->SetValueWithoutNotify(StoredSettings::EffectsVolume());
    FillResolutions();
    ActivatePanel(0);
    // Unlike the sliders above, this writes: SetQuality applies the checked level and stores it,
    // so a stored 99 becomes 1. quality_index keeps the number as it was read.
    if (qualityDropdown) SetQuality(StoredSettings::Quality());
    UpdateButtons();
}

// Rebuilds the lists from the display's modes. A repeated size is recognised only against the
// option just before it, so equal sizes must be neighbours in the mode list.
void Settings::FillResolutions() {
    resolutions = Screen::resolutions();
    fixed_res.clear();
    for (const Resolution& r : resolutions) {
        if (r.width > kShortestFixedWidth) fixed_res.push_back(Label(r));
    }
    final_res.clear();
    std::vector<std::string> options;
    for (const Resolution& r : resolutions) {
        // The limit itself is excluded: a mode 1100 wide is dropped, one 1101 wide is kept.
        if (r.width <= kShortestListedWidth) continue;
        // Refresh rates make the same size appear more than once; the first one stands for it.
        if (!options.empty() && options.back() == Label(r)) continue;
        options.push_back(Label(r));
        final_res.push_back(r);
    }
    const Resolution now = Screen::currentResolution();
    // -1 marks "no match yet" and decides below whether the window's own size is added.
    res_index = -1;
    for (size_t i = 0; i < final_res.size(); ++i) {
        if (final_res[i].width == now.width && final_res[i].height == now.height) res_index = static_cast<int32_t>(i);
    }
    // A window whose size is none of the display's modes is offered as it is, so the list
    // shows the window's size rather than the first mode of the screen.
    if (res_index < 0 && now.width > 0 && now.height > 0) {
        // Finds the first mode with a larger area. For a 1600x900 window (1,440,000 pixels)
        // between 1280x720 (921,600) and 1920x1080 (2,073,600) that is the second, so the window's
        // size goes in at index 1.
        const auto later = std::find_if(final_res.begin(), final_res.end(), [&](const Resolution& r) {
            return r.width * r.height > now.width * now.height;
        });
        // The index is taken before the insertion, which invalidates `later`. Both lists get the
        // entry at the same position to stay parallel.
        res_index = static_cast<int32_t>(later - final_res.begin());
        options.insert(options.begin() + res_index, Label(now));
        final_res.insert(later, now);
    }
    // With no modes and no window size the index would still be -1.
    res_index = std::max(res_index, 0);
    if (!resolutionDropdown) return;
    resolutionDropdown->ClearOptions();
    resolutionDropdown->AddOptions(options);
    resolutionDropdown->SetValueWithoutNotify(res_index);
    resolutionDropdown->RefreshShownValue();
}

// The flags are static, so the first panel to run a frame takes the request and clears it for the
// others.
void Settings::Update() {
    if (!update) return;
    gameObject().SetActive(active);
    update = false;
}

// All pages are hidden first, so an index outside the list leaves none showing.
void Settings::ActivatePanel(int index) {
    for (const auto& panel : panels) {
        if (panel) panel->SetActive(false);
    }
    if (index < 0 || static_cast<size_t>(index) >= panels.size()) return;
    if (panels[static_cast<size_t>(index)]) panels[static_cast<size_t>(index)]->SetActive(true);
}

void Settings::SetQuality(int index) {
    QualitySettings::SetQualityLevel(index);
    // Set silently, so a change event bound to this method does not call it again.
    if (qualityDropdown) qualityDropdown->SetValueWithoutNotify(index);
    PlayerPrefs::SetInt(prefs::quality, index);
}

// The pair is crossed: fullscreen_off shows in full screen, fullscreen_on in a window.
void Settings::UpdateButtons() {
    if (fullscreen_off) fullscreen_off->SetActive(fullscreen);
    if (fullscreen_on) fullscreen_on->SetActive(!fullscreen);
}

void Settings::SetFullscreen(bool isFullscreen) {
    fullscreen = isFullscreen;
    Screen::SetFullScreen(isFullscreen);
    UpdateButtons();
}

void Settings::ToogleFullscreen() { SetFullscreen(!fullscreen); }

void Settings::SetResolution(int index) {
    if (index < 0 || static_cast<size_t>(index) >= final_res.size()) {
        Log::Warning("No resolution " + std::to_string(index) + " in the list: the screen stays as it is");
        return;
    }
    const Resolution& r = final_res[static_cast<size_t>(index)];
    res_index = index;
    // Uses the panel's own `fullscreen`, which SetFullscreen keeps up to date, so choosing a size
    // does not change the mode.
    Screen::SetResolution(r.width, r.height, fullscreen);
    PlayerPrefs::SetInt(prefs::screen_width, r.width);
    PlayerPrefs::SetInt(prefs::screen_height, r.height);
}

// Applies the size SetResolution last stored, and keeps the screen's present mode.
void Settings::SetDefaultResolution() {
    const int w = PlayerPrefs::GetInt(prefs::screen_width);
    const int h = PlayerPrefs::GetInt(prefs::screen_height);
    // An absent or damaged size would shrink the window to nothing.
    if (w <= 0 || h <= 0) {
        Log::Warning("No stored screen size to restore");
        return;
    }
    Screen::SetResolution(w, h, Screen::fullScreen());
}

void Settings::SetVolume(float level) {
    // The level goes out and into the store unchecked; the range is tested when StoredSettings
    // reads it back.
    mixer().SetFloat("volume", level);
    PlayerPrefs::SetFloat(prefs::volume, level);
}

void Settings::SetMusicVolume(float level) {
    mixer().SetFloat("music", level);
    PlayerPrefs::SetFloat(prefs::music, level);
}

void Settings::SetEffectsVolume(float level) {
    mixer().SetFloat("effects", level);
    PlayerPrefs::SetFloat(prefs::effects, level);
}

// The fraction is dropped: 3.9 is stored as 3.
void Settings::UpdateMouseSlider(float index) { PlayerPrefs::SetInt(prefs::mouse, static_cast<int32_t>(std::trunc(index))); }

// The order matters: the loads below read the store again, so it must already be empty.
// ApplyStoredVolume then finds no launch and sets volume 7, both buses at 10 and Master unmuted.
// The scene change comes last.
void Settings::ResetAllData() {
    PlayerPrefs::DeleteAll();
    DeleteDataFiles();
    // What the game holds in memory from the store goes back to a fresh install's too.
    KeyBindingPrefs::Load();
    TeamColors::Load();
    ApplyStoredVolume();
    Log::Info("Every stored value was deleted: back to the intro");
    SceneManager::LoadScene(kIntroScene);
}

}  // namespace hf
