/*
 * Handles the menu screen's actions by playing named animations and passing the work to the mode
 * selector, the hero list and the currency store. Start records the camera's resting place, which
 * CloseInventory later returns to. The inventory methods only set camTarget and camMove; Update
 * does the actual movement. Steps that must follow an animation or a frame run as routines.
 */
#include "game/frontend/Menu.h"

#include "game/frontend/GameSelector.h"
#include "game/progression/Currency.h"
#include "game/progression/HeroMenuTray.h"
#include "game/progression/Heroes.h"
#include "game/progression/SelectedHeroPanel.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf {

void Menu::Start() {
    if (settingPanel) settingPanel->SetActive(false);
    // Must be read before the camera is moved, since CloseInventory uses it as the way back.
    if (cam) basePos = cam->transform().position();
    if (username_text) username_text->text = PlayerPrefs::GetString(prefs::name);
    // A match leaves the pointer hidden or locked; the menu is played with it.
    Input::SetCursorLocked(false);
    Input::SetCursorVisible(true);
    StartRoutine(BalanceRefresh());
}

Routine Menu::BalanceRefresh() {
    if (currency) currency->LoadCurrencies();
    // The labels are written at the end of the frame, so they show the balances as they stand
    // after this frame's updates.
    co_await endOfFrame();
    UpdateCurrencies();
}

void Menu::UpdateCurrencies() {
    if (!currency) return;
    if (coins_text) coins_text->text = std::to_string(currency->coins);
    if (gems_text) gems_text->text = std::to_string(currency->gems);
    if (cups_text) cups_text->text = std::to_string(currency->cups);
}

void Menu::Update() {
    if (!camMove || !cam) return;
    Transform& t = cam->transform();
    // Each frame covers a share of the remaining distance, so the camera slows as it arrives; the
    // clamp stops a long frame from carrying it past the target.
    t.SetPosition(Vec3::Lerp(t.position(), camTarget, Mathf::Clamp(kCamRate * Time::deltaTime(), 0.0f, 1.0f)));
}

void Menu::PlayAnim(const std::string& animation_name) {
    if (anim) anim->Play(animation_name);
}

void Menu::LoadGame() {
    // The selector fills in the loader before the animation plays, so the scene and mode are
    // already set when the loader reads them.
    if (gameSelector) gameSelector->StartLookingMatch();
    PlayAnim("load_game");
}

void Menu::OpenHeroIndex(int index) {
    // Activates the hero at the given index for viewing, which need not be the selected one;
    // closing the screen brings the selected hero back.
    if (heroes) heroes->ActivateHero(index);
    PlayAnim("hero_details");
    if (heroes && heroes->tray) heroes->tray->ResetRotations();
}

void Menu::HeroDetails() {
    PlayAnim("hero_details");
    if (selectedPanel) selectedPanel->Load_();
    if (!heroes) return;
    // Opens on the selected hero, unlike OpenHeroIndex, which takes the hero from its caller.
    heroes->ActivateHero(heroes->selectedHero);
    if (heroes->tray) heroes->tray->ResetRotations();
}

void Menu::CloseHeroes() {
    PlayAnim("close_heroes");
    if (heroes) heroes->ShowSelectedHero();
}

void Menu::CloseHeroDetails() {
    PlayAnim("close_hero_details");
    // OpenHeroIndex may have left another hero active, so the selected one is shown again.
    if (heroes) heroes->ShowSelectedHero();
}

void Menu::OpenInventory() {
    // Only the target changes; a camera still on its way back turns round from where it is.
    camTarget = weaponPos;
    camMove = true;
}

void Menu::CloseInventory() {
    camTarget = basePos;
    camMove = true;
    // Uses the stored handle so that closing again within the second restarts the wait instead of
    // leaving two timers running.
    RestartRoutine(inventoryRoutine_, InventoryTimer());
}

Routine Menu::InventoryTimer() {
    co_await wait(1.0f);
    if (anim) anim->SetBool("closeInventory", false);
}

void Menu::CloseGame() { Application::Quit(); }

void Menu::OffsetModsContent() { StartRoutine(ContentOffsetTimer()); }

Routine Menu::ContentOffsetTimer() {
    co_await wait(0.25f);
    // Tested after the wait, because the content has to exist at the moment its offsets are
    // written.
    if (!modsContent) co_return;
    // The x offsets are read back and kept, so only the vertical extent changes.
    modsContent->SetOffsetMin({modsContent->offsetMin().x, -165.0f});
    modsContent->SetOffsetMax({modsContent->offsetMax().x, 0.0f});
}

// Returns at once; the scene changes half a second later, and the menu keeps running until then.
void Menu::GoLobby() { StartRoutine(LobbyTimer()); }

Routine Menu::LobbyTimer() {
    co_await wait(0.5f);
    SceneManager::LoadScene(kLobbyScene);
}

}  // namespace hf
