#include "game/net/LobbyUI.h"

#include "game/net/Client.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetAvailability.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace hf {

LobbyUI* LobbyUI::instance = nullptr;

void LobbyUI::Awake() {
    instance = this;
    // Where the build cannot open sockets (a browser), the screen says so before any try.
    if (!NetAvailability::Available()) Log::Info(NetAvailability::Reason());
}

void LobbyUI::OnDestroy() {
    // A lobby destroyed after another has taken over must not clear the newer pointer.
    if (instance == this) instance = nullptr;
}

void LobbyUI::ConnectToServer() {
    if (!NetAvailability::Available()) return;  // the status line already says why
    if (menu) menu->SetActive(false);
    if (nameBar) nameBar->SetActive(false);
    if (!Client::instance) {
        Log::Error("No network client in this scene");
        return;
    }
    Client::instance->ConnectToServer();
}

std::string LobbyUI::TypedName() const {
    std::string name = username ? username->text() : std::string();
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    // Cut by characters, not bytes, so the cut never splits one (it would go out as a stray '?').
    size_t characters = 0;
    for (size_t at = 0; at < name.size(); ++at) {
        if ((static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) continue;
        if (++characters > kMaxNameLength) {
            name.resize(at);
            break;
        }
    }
    return name;
}

void LobbyUI::Update() {
    if (!NetAvailability::Available()) {
        const std::string why = NetAvailability::Reason();
        if (status && status->text != why) status->text = why;
        return;
    }
    const Client* client = Client::instance;
    if (!client) return;
    const int now = static_cast<int>(client->status);
    if (now == shownStatus_ && client->statusText == shownText_) return;
    shownStatus_ = now;
    shownText_ = client->statusText;
    if (status) status->text = client->statusText;
    // A failed or lost connection gives the controls back, so the player can retry or leave.
    const bool idle = client->status == Client::Status::Failed || client->status == Client::Status::Lost ||
                      client->status == Client::Status::Offline;
    if (idle) {
        if (menu) menu->SetActive(true);
        if (nameBar) nameBar->SetActive(true);
    }
}

}  // namespace hf
