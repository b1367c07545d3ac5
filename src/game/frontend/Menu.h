#pragma once
// The main menu ("menu", also loaded as "Menu"): plays its screens as named states of `anim`,
// shows the player's name and the three balances (decoded afresh each time the menu starts),
// eases the menu camera to the gun inventory and back, and starts the match search through
// the mode selector.
//
// The hero screen, the gun inventory and the settings have screens of their own in the scene;
// opening and closing the hero screen tells `heroes` which hero to show.
#include <string>

#include "platform/core/Component.h"
#include "game/progression/Currency.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hf {

class Animator;
class GameSelector;
class Heroes;
class RectTransform;
class SelectedHeroPanel;
class Text;

class Menu : public Component {
public:
    static constexpr float kCamRate = 3.5f;
    static constexpr const char* kLobbyScene = "lobby_demo";

    Ref<GameSelector> gameSelector;
    Ref<SelectedHeroPanel> selectedPanel;
    Ref<Heroes> heroes;
    Ref<Animator> anim;
    Ref<GameObject> cam;
    Ref<GameObject> settingPanel;
    bool camMove = false;
    Vector3 camTarget{0.0f};
    Vector3 basePos{0.0f};
    Vector3 weaponPos{0.0f};
    Vector3 heroPos{0.0f};
    Ref<Text> username_text;
    Ref<Currency> currency;
    Ref<RectTransform> modsContent;
    Ref<Text> coins_text, gems_text, cups_text;

    void Start() override;
    void Update() override;

    void UpdateCurrencies();

    void PlayAnim(const std::string& animation_name);
    void Play() { PlayAnim("play"); }
    void SaveGameModes() { PlayAnim("close_play"); }
    void LoadGame();
    void CancelLoadGame() { PlayAnim("base"); }
    void OpenShop() { PlayAnim("open_shop"); }
    void CloseShop() { PlayAnim("close_shop"); }
    void OpenSettings() { PlayAnim("open_settings"); }
    void CloseSettings() { PlayAnim("close_settings"); }
    void OpenHeroes() { PlayAnim("heroes"); }
    void CloseHeroes();
    void OpenHeroIndex(int index);
    void HeroDetails();
    void BackToAllHeroes() { PlayAnim("back_to_all_heroes"); }
    void CloseHeroDetails();
    void OpenInventory();
    void CloseInventory();
    void CloseGame();

    // The two routines the scene may start: the mode list's content offsets after 0.25 s, and
    // the lobby scene after 0.5 s.
    void OffsetModsContent();
    void GoLobby();

private:
    Routine BalanceRefresh();
    Routine InventoryTimer();
    Routine ContentOffsetTimer();
    Routine LobbyTimer();

    RoutineHandle inventoryRoutine_;
};

}  // namespace hf
