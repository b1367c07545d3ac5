/*
 * Holds one palette index and turns a side and a use into a colour or a word. Load and SetPalette
 * check a value before it reaches the index, so the lookups can treat whatever is not orange as
 * red. Load only sets the index, while SetPalette also stores it and has the tints and tags of the
 * active scene apply themselves again.
 */
#include "game/match/TeamColors.h"

#include <string>

#include "game/bots/BotTeamTint.h"
#include "game/match/TeamColorTag.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {
namespace {

struct SideColors {
    Color body;
    Color panel;
    Color text;
};

const SideColors kBlue{{0.22f, 0.45f, 0.92f, 1.0f}, {0.16f, 0.36f, 0.80f, 1.0f}, {0.78f, 0.88f, 1.0f, 1.0f}};
const SideColors kRed{{0.86f, 0.22f, 0.20f, 1.0f}, {0.78f, 0.20f, 0.18f, 1.0f}, {1.0f, 0.78f, 0.74f, 1.0f}};
// Orange far from the blue in hue and in lightness, so it stays apart for every common kind of
// colour blindness.
const SideColors kOrange{{0.93f, 0.55f, 0.10f, 1.0f}, {0.86f, 0.46f, 0.04f, 1.0f}, {1.0f, 0.86f, 0.62f, 1.0f}};

bool Valid(int palette) { return palette == TeamColors::kRedBlue || palette == TeamColors::kOrangeBlue; }

}  // namespace

void TeamColors::Load() {
    const int stored = PlayerPrefs::GetInt(kPrefKey);
    if (!Valid(stored)) {
        Log::Warning("Stored palette " + std::to_string(stored) + " is neither 0 nor 1; using 0 (blue and red)");
        palette_ = kRedBlue;
        return;
    }
    palette_ = stored;
}

void TeamColors::SetPalette(int palette) {
    if (!Valid(palette)) {
        Log::Warning("Palette " + std::to_string(palette) + " does not exist; it stays " + std::to_string(palette_));
        return;
    }
    // The index changes before the repaint because each TeamColorTag reads it back through Of and
    // Name.
    palette_ = palette;
    PlayerPrefs::SetInt(kPrefKey, palette);
    Engine* engine = Engine::Current();
    // Without an engine or an active scene the choice is still stored, and there is nothing to
    // repaint.
    if (Scene* scene = engine ? engine->activeScene() : nullptr) Repaint(*scene);
}

Color TeamColors::Of(bool blueSide, TeamRole role) {
    // The palette affects the other side alone: blue is the same in both, while a foe's panel goes
    // from red 0.78 to orange 0.86 when the palette becomes 1.
    const SideColors& side = blueSide ? kBlue : (palette_ == kOrangeBlue ? kOrange : kRed);
    switch (role) {
        case TeamRole::Body: return side.body;
        case TeamRole::Panel: return side.panel;
        case TeamRole::Text: return side.text;
    }
    // Reached only when role holds a value outside the three enumerators.
    return side.body;
}

const char* TeamColors::Name(bool blueSide) {
    if (blueSide) return "BLUE";
    return palette_ == kOrangeBlue ? "ORANGE" : "RED";
}

// Only when the palette changes, so a scan of the scene is fine here.
void TeamColors::Repaint(Scene& scene) {
    for (BotTeamTint* tint : scene.FindObjectsOfType<BotTeamTint>(true)) tint->Apply();
    for (TeamColorTag* tag : scene.FindObjectsOfType<TeamColorTag>(true)) tag->Apply();
}

}  // namespace hf
