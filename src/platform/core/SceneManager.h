#pragma once
// The registry of scene builders by name, and scene switching.
//
// LoadScene replaces the active scene at the end of the current frame. LoadSceneAsync builds
// the next scene one stage per frame while the current scene keeps running; when every stage
// is done (progress 0.9) and activation is allowed, the new scene replaces the old one at the
// end of that frame (progress 1, isDone). Awake of the new scene's objects runs only then,
// after the old scene has been torn down, so static match state reset in Awake or Start is
// never undone by the old scene's OnDestroy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Scene;
class Engine;

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
public:
    // 0..0.9 while stages run, 0.9 while waiting for activation, 1 when the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // When false the operation holds at 0.9 until it is set again.
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registers a builder; a staged builder lets a background load spread its work.
    void Register(std::string name, SceneBuilder builder);
    void RegisterStaged(std::string name, std::vector<SceneBuilder> stages);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Requests a switch at the end of the frame. Unknown names log an error and return false.
    bool Load(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    // Builds and activates a scene at once (start-up and tests, outside the frame loop).
    bool LoadNow(std::string_view name);

    Scene* active() const { return active_.get(); }
    bool switchPending() const;

    // Engine frame hooks.
    void StepBackgroundLoad();  // builds one stage of a pending background load
    void ApplyPendingSwitch();  // end of frame: replaces the active scene when one is due
    void UnloadActive();

    // Game-facing shortcuts on the running engine's scene manager.
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();
    // Whether the running engine has a scene of this name (false without an engine).
    static bool Exists(std::string_view name);

private:
    friend class Engine;
    struct Definition {
        std::string name;
        std::vector<SceneBuilder> stages;
    };
    struct Pending {
        const Definition* def = nullptr;
        std::unique_ptr<Scene> scene;  // staged scene of a background load
        size_t nextStage = 0;
        long long requestedFrame = 0;
        long long stagesDoneFrame = -1;
        std::shared_ptr<AsyncOperation> op;
    };

    const Definition* Find(std::string_view name) const;
    void Activate(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> BuildAll(const Definition& def);

    std::vector<Definition> defs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Pending> pending_;
    Engine* engine_ = nullptr;
};

}  // namespace hf
