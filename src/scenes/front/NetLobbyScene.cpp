/*
 * Builds a scene in which the player types a name and starts a network connection. Build lays out
 * the backdrop and canvas, then puts ThreadManager, Client and LobbyUI on one "Network" object.
 * LobbyUI is the hub: the helpers create the widgets and store them in its fields, and the connect
 * button calls back into it. It must therefore exist before BuildNameBar and BuildButtons run.
 */
#include "scenes/front/NetLobbyScene.h"

#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
#include "game/net/Client.h"
#include "game/net/LobbyUI.h"
#include "game/net/ThreadManager.h"
#include "platform/core/Core.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"

namespace hf {

namespace {
void Place(Component& widget, float y) { widget.GetComponent<RectTransform>()->anchoredPosition = {0.0f, y}; }

// The name field and its label; the stored player name is the starting text.
GameObject& BuildNameBar(Canvas& canvas, LobbyUI& lobby) {
    // The bar is centred on x and sits 120 above the anchor, with the button row at -20 and the
    // status text at -170 below it.
    RectTransform& bar = UiBuilder::CreateRect(canvas, "NameBar", {900.0f, 110.0f});
    bar.anchoredPosition = {0.0f, 120.0f};
    InputField& field = UiBuilder::CreateInputField(bar, "Username", "Your name", {620.0f, 96.0f});
    field.characterLimit = static_cast<int>(LobbyUI::kMaxNameLength);
    // Filled in without notifying, so putting the stored name back does not count as an edit by
    // the player.
    field.SetTextWithoutNotify(PlayerPrefs::GetString("name"));
    lobby.username = field;
    return bar.gameObject();
}

GameObject& BuildButtons(Canvas& canvas, LobbyUI& lobby) {
    RectTransform& menu = UiBuilder::CreateRect(canvas, "Menu", {900.0f, 110.0f});
    menu.anchoredPosition = {0.0f, -20.0f};
    Button& connect = UiBuilder::CreateButton(menu, "Connect", "Connect", {420.0f, 100.0f});
    // The listener holds a reference to the LobbyUI, which lives on the "Network" object of this
    // same scene.
    connect.onClick.AddListener([&lobby] { lobby.ConnectToServer(); });
    return menu.gameObject();
}
}  // namespace

void NetLobbyScene::Build(Scene& scene) {
    MusicDirector::AddTo(scene, MusicThemes::kMenu);
    Currency& currency = FrontScenery::Stage(scene);
    Canvas& canvas = FrontScenery::Screen(scene, "Online lobby", currency);
    GameObject& net = scene.CreateGameObject("Network");
    net.AddComponent<ThreadManager>();
    net.AddComponent<Client>();
    LobbyUI& lobby = net.AddComponent<LobbyUI>();
    // BuildNameBar also sets lobby.username on the way; only the bar's object comes back here.
    lobby.nameBar = BuildNameBar(canvas, lobby);
    lobby.menu = BuildButtons(canvas, lobby);
    Text& status = UiBuilder::CreateText(canvas, "Status", "Offline", 40.0f, TextAnchor::MiddleCenter, {1500.0f, 120.0f});
    status.richText = false;  // server and socket texts are shown as they are
    status.raycastTarget = false;
    Place(status, -170.0f);
    lobby.status = status;
    Button& back = UiBuilder::CreateButton(canvas, "Back", "Back to the menu", {480.0f, 100.0f});
    Place(back, -330.0f);
    back.onClick.AddListener([] { SceneManager::LoadScene("menu"); });
}

void NetLobbyScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
