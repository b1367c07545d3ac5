/*
 * Ties a drop-down list to a stored index and carries out the choice. Load and ChangeState both
 * set state, show it and call ApplyChanges, but only ChangeState stores the index and raises
 * onChanged. In between, state is used directly as an index into settings.
 */
#include "game/settings/ListSetting.h"

#include "game/settings/QualityManager.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace hf {

int32_t ListSetting::CheckedIndex(int32_t stored, size_t optionCount) {
    if (stored >= 0 && static_cast<size_t>(stored) < optionCount) return stored;
    Log::Error("Saving system error");
    return 0;
}

void ListSetting::Start() {
    // Set before Load, because ShowState appends it to the label.
    if (fpsMode) endString = kFpsEnd;
    expanded = false;
    Load();
}

void ListSetting::Load() {
    state = CheckedIndex(PlayerPrefs::GetInt(name), settings.size());
    ShowState();
    ApplyChanges();
}

void ListSetting::ApplyChanges() {
    // CheckedIndex returns 0 for an empty list too, so here state would not be a valid index.
    if (settings.empty()) return;
    if (qualityMode) {
        if (manager) manager->qualityIndex = state;
        QualitySettings::SetQualityLevel(state);
    }
    if (fpsMode) {
        const auto fps = QualityManager::ParseFps(settings[static_cast<size_t>(state)]);
        if (fps && manager) manager->UpdateMaxFps(*fps);
        // Without a manager the cap is set directly; with one, UpdateMaxFps sets it and records it
        // in maxFps.
        if (fps && !manager) Application::SetTargetFrameRate(*fps);
    }
}

void ListSetting::ChangeState(int i) {
    if (i < 0 || static_cast<size_t>(i) >= settings.size()) {
        Log::Warning("List setting '" + name + "' has no option " + std::to_string(i));
        return;
    }
    state = i;
    PlayerPrefs::SetInt(name, i);
    ShowState();
    Collapse();
    ApplyChanges();
    // Comes last, so listeners find the new index already stored and applied.
    onChanged.Invoke(i);
}

void ListSetting::Collapse() {
    if (list) list->SetActive(false);
    expanded = false;
}

void ListSetting::Expand() {
    expanded = !expanded;
    if (list) list->SetActive(expanded);
}

void ListSetting::ShowState() {
    if (!text) return;
    text->text = settings.empty() ? endString : settings[static_cast<size_t>(state)] + endString;
}

}  // namespace hf
