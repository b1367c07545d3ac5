#pragma once
// The online lobby screen: the player types a name and connects to the game server. Connecting
// hides the menu and the name bar; the status line shows how the connection goes, and a
// connection that fails or drops brings them back so the player can retry or leave.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class GameObject;
class InputField;
class Text;

class LobbyUI : public Component {
public:
    static LobbyUI* instance;

    Ref<InputField> username;
    Ref<GameObject> menu;
    Ref<GameObject> nameBar;
    Ref<Text> status;  // the connection's state in words

    // Names longer than this many characters are cut before they are sent.
    static constexpr size_t kMaxNameLength = 24;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ConnectToServer();
    // The typed name, trimmed and cut to kMaxNameLength.
    std::string TypedName() const;

private:
    int shownStatus_ = -1;
    std::string shownText_;
};

}  // namespace hf
