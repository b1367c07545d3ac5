/*
 * Fills a front scenery screen with a note and one button that loads the team deathmatch, and
 * registers that one builder under several scene names.
 */
#include "scenes/PlaceholderMenuScene.h"

#include "platform/core/Core.h"
#include "platform/ui/Ui.h"
#include "scenes/FrontScenery.h"
#include "scenes/MatchScene.h"

namespace hf {

void PlaceholderMenuScene::Build(Scene& scene) {
    Currency& currency = FrontScenery::Stage(scene);
    Canvas& canvas = FrontScenery::Screen(scene, "Herofront", currency);
    Text& note = UiBuilder::CreateText(canvas, "Note", "The main menu and the lobby are not built yet.", 44.0f,
                                       TextAnchor::MiddleCenter, {1400.0f, 80.0f});
    note.raycastTarget = false;
    note.rectTransform()->anchoredPosition = {0.0f, 60.0f};
    Button& play = UiBuilder::CreateButton(canvas, "PlayTdm", "Team deathmatch", {560.0f, 110.0f});
    play.GetComponent<RectTransform>()->anchoredPosition = {0.0f, -90.0f};
    play.onClick.AddListener([] { SceneManager::LoadScene(MatchScene::kTeamDeathmatch); });
}

void PlaceholderMenuScene::Register(SceneManager& scenes) {
    // Each name is tested by itself: with "menu" taken, "Menu" and "lobby_demo" can still get this
    // scene. A real scene must therefore register before this call to keep its name.
    for (const char* name : {"menu", "Menu", "lobby_demo"}) {
        if (!scenes.Has(name)) scenes.Register(name, Build);
    }
}

}  // namespace hf
