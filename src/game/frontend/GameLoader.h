#pragma once
// The match-found panel. The mode screen fills in `gameScene` and `mode_index` before the
// panel is shown; when it starts it shows the mode's name, map and player count, waits a
// random time within `loadTimes` (when `loadTimer` is set) and then loads the map scene in
// the background, its bar filling with the load's progress. A scene that is not built (a
// mode whose scene has not arrived yet) is logged and `fallbackScene` is loaded instead.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hf {

class AsyncOperation;
class Image;
class Text;

class GameLoader : public Component {
public:
    int mode_index = 0;
    Ref<Text> mode_text, map_text, players_text;
    std::vector<std::string> modes, maps, playerCounts;
    std::vector<std::string> mapScenes;  // kept beside the other lists; the scene comes from gameScene
    std::string gameScene;
    std::string fallbackScene = "tdm";
    bool loadTimer = true;
    Vector2 loadTimes{3.0f, 6.0f};
    Ref<Image> loadBar;

    void Start() override { Load(); }
    void Update() override;

    void Load();
    void LoadGame();

    // The wait drawn by Load (seconds), and the running load (null before LoadGame).
    float time() const { return time_; }
    const std::shared_ptr<AsyncOperation>& loadingOperation() const { return loadingOperation_; }

    // `wanted` when it is a registered scene, else `fallback` with a warning line.
    static std::string PlayableScene(const std::string& wanted, const std::string& fallback);

private:
    Routine LoadTimer();

    float time_ = 0.0f;
    std::shared_ptr<AsyncOperation> loadingOperation_;
};

}  // namespace hf
