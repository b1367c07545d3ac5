/*
 * Checks how scenes create objects from prefabs, find them, and give way to one another. A probe
 * component notes its position when it awakes and, if given a journal, writes labelled callbacks
 * to it. The scene changes are judged by the order of those entries: a requested switch waits for
 * the end of the frame, the old scene is destroyed, and then the new one awakes. A background load
 * builds its scene in stages and can be held before that last step.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class Probe : public Component {
public:
    explicit Probe(Journal* j = nullptr, std::string label = "") : journal(j), label(std::move(label)) {}
    void Awake() override {
        awokeAt = transform().position();
        Note("Awake");
    }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Starts at (-1, -1, -1), a position no test uses, so a probe that never awoke cannot pass for
    // one that was placed.
    Vector3 awokeAt{-1.0f};
    Journal* journal;
    std::string label;

private:
    void Note(const char* what) {
        // Prefab probes are made without a journal and stay silent.
        if (journal) journal->push_back(label + "." + what);
    }
};

Prefab MakeBot() {
    // The function builds into the root it is handed and runs for each Instantiate, which is why
    // two bots share no objects.
    return Prefab{"Bot", [](GameObject& root) {
                      root.SetTag("Red");
                      root.AddComponent<Probe>();
                      GameObject& head = root.scene().CreateGameObject("Head", &root.transform());
                      head.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
                  }};
}

class SceneTest : public EngineFixture {};

TEST_F(SceneTest, InstantiatePlacesTheTemplateBeforeItsAwakeAndUnderTheParent) {
    GameObject* holder = nullptr;
    Load([&](Scene& s) {
        holder = &s.CreateGameObject("Holder");
        holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
    });
    const Prefab bot = MakeBot();
    GameObject& a = scene().Instantiate(bot, {1.0f, 2.0f, 3.0f}, Quat::Euler(0.0f, 90.0f, 0.0f), &holder->transform());
    GameObject& b = scene().Instantiate(bot, {5.0f, 0.0f, 0.0f}, Quat::identity);
    EXPECT_EQ(a.transform().parent(), &holder->transform());
    // The position given to Instantiate is in world space: with the holder at x = 10 the bot still
    // awakes at (1, 2, 3), not at (11, 2, 3).
    EXPECT_NEAR(glm::distance(a.GetComponent<Probe>()->awokeAt, Vector3(1, 2, 3)), 0.0f, 1e-5f);
    // Two fresh trees, not shared parts.
    EXPECT_NE(a.transform().Find("Head"), b.transform().Find("Head"));
    // The head sits 1.7 above its root, and b has no rotation, so its world position is the root's
    // plus that offset.
    EXPECT_NEAR(glm::distance(b.transform().Find("Head")->position(), Vector3(5.0f, 1.7f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(a.name(), "Bot");
    EXPECT_EQ(a.tag(), "Red");
}

TEST_F(SceneTest, FindsObjectsByNamePathAndTagAmongActiveOnes) {
    Load([](Scene& s) {
        GameObject& ui = s.CreateGameObject("Canvas");
        s.CreateGameObject("Score", &ui.transform()).SetTag("Label");
        GameObject& hidden = s.CreateGameObject("Hidden");
        hidden.SetTag("Label");
        hidden.SetActive(false);
    });
    ASSERT_NE(scene().Find("Canvas/Score"), nullptr);
    // A bare name finds an object at any depth, so it leads to the same object as the full path.
    EXPECT_EQ(scene().Find("Canvas/Score"), scene().Find("Score"));
    EXPECT_EQ(scene().Find("Hidden"), nullptr);
    EXPECT_EQ(scene().Find("Canvas/Nope"), nullptr);
    // Two objects carry the tag, but Hidden is inactive and is left out.
    EXPECT_EQ(scene().FindGameObjectsWithTag("Label").size(), 1u);
    EXPECT_EQ(scene().FindWithTag("Label")->name(), "Score");
}

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrameAfterTheOldSceneIsTornDown) {
    Journal& j = journal;
    engine().scenes().Register("second", [&](Scene& s) { s.CreateGameObject("n").AddComponent<Probe>(&j, "new"); });
    Load([&](Scene& s) { s.CreateGameObject("o").AddComponent<Probe>(&j, "old"); });
    Step();
    j.clear();

    struct Switcher : Component {
        explicit Switcher(int& c) : calls(c) {}
        void Update() override {
            SceneManager::LoadScene("second");
            ++calls;
        }
        // Refers to a counter in the test body, since the component itself is gone once its scene
        // has been replaced.
        int& calls;
    };
    int calls = 0;
    scene().CreateGameObject("switch").AddComponent<Switcher>(calls);
    Step();  // Start of the switcher runs this frame, Update requests the switch
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene().name(), "second");
    // The old scene finishes its frame before it is torn down. The new one has only awoken by
    // then, and its first Update belongs to the next frame.
    EXPECT_EQ(j, (Journal{"old.Update", "old.OnDestroy", "new.Awake"}));
}

TEST_F(SceneTest, UnknownSceneNameIsRefusedWithAnErrorAndNothingChanges) {
    LoadEmpty();
    LogCapture log;
    SceneManager::LoadScene("nosuch");
    EXPECT_EQ(SceneManager::LoadSceneAsync("nosuch"), nullptr);
    Step();
    EXPECT_EQ(scene().name(), "test");
    // One error from each of the two calls; the asynchronous one also returns null, so callers
    // have to check its result.
    EXPECT_EQ(log.Count("Scene 'nosuch' is not registered", LogLevel::Error), 2);
}

TEST_F(SceneTest, BackgroundLoadPreparesTheNextSceneWhileTheCurrentOneRuns) {
    Journal& j = journal;
    int stagesRun = 0;
    engine().scenes().RegisterStaged(
        "map", {[&](Scene& s) {
                    ++stagesRun;
                    s.CreateGameObject("level").AddComponent<Probe>(&j, "map");
                },
                [&](Scene&) { ++stagesRun; }, [&](Scene&) { ++stagesRun; }});
    Load([&](Scene& s) { s.CreateGameObject("menu").AddComponent<Probe>(&j, "menu"); });
    Step();
    j.clear();

    auto op = SceneManager::LoadSceneAsync("map");
    ASSERT_NE(op, nullptr);
    // Has to be set before the first Step, or the scene could take over as soon as its stages are
    // done.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Six frames are more than the three stages need, so the last readings show the load being
    // held and not still working.
    for (int i = 0; i < 6; ++i) {
        Step();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(stagesRun, 3);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scene().name(), "test") << "held at 0.9 until activation is allowed";
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "map.Awake"), 0) << "no Awake before activation";
    EXPECT_EQ(std::count(j.begin(), j.end(), "menu.Update"), 6) << "the current scene kept running";

    op->allowSceneActivation = true;
    // The stages are already done, so a single frame is enough to switch once activation is
    // allowed.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scene().name(), "map");
    const auto destroyed = std::find(j.begin(), j.end(), "menu.OnDestroy");
    const auto awoke = std::find(j.begin(), j.end(), "map.Awake");
    // The current scene is torn down completely before the prepared one awakes, even though the
    // prepared objects were built long before.
    EXPECT_LT(destroyed, awoke);
    Step();
    // As with a direct load, the new scene gets its first Update in the frame after the switch.
    EXPECT_EQ(j.back(), "map.Update");
}

}  // namespace
}  // namespace hf::testing
