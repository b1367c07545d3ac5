/*
 * Checks when components receive their callbacks as objects are built, enabled, activated, changed
 * during a phase and destroyed. Recorders write labelled entries to the fixture's journal, and the
 * tests compare the whole journal or count entries in it. Load builds a scene and wakes it, Step
 * runs frames, and direct calls between the two show which callbacks happen at once and which wait
 * for a frame. Clearing the journal marks the point from which later counts run.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Records every lifecycle callback as "<label>.<callback>".
class Recorder : public Component {
public:
    Recorder(Journal& j, std::string label) : journal(j), label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Matches the whole entry, so two recorders sharing a label would be counted together. Covers
    // everything since the journal was last cleared.
    int Count(const std::string& cb) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), label + "." + cb));
    }
    Journal& journal;
    std::string label;

private:
    void Note(const char* cb) { journal.push_back(label + "." + cb); }
};

// Finds its partner in Awake: only works if Awake waits for the whole build.
class NeedsPartner : public Component {
public:
    void Awake() override { partnerFoundInAwake = GetComponent<Recorder>() != nullptr; }
    bool partnerFoundInAwake = false;
};

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, AwakeComesBeforeStartAndStartRunsOnceBeforeTheFirstUpdate) {
    Journal& j = journal;
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &s.CreateGameObject("a").AddComponent<Recorder>(j, "a"); });
    // Load returns with Awake and OnEnable already done; Start is left to the first Step.
    ASSERT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    Step(3);
    EXPECT_EQ(r->Count("Start"), 1);
    EXPECT_EQ(r->Count("Update"), 3);
    const auto start = std::find(j.begin(), j.end(), "a.Start");
    const auto firstUpdate = std::find(j.begin(), j.end(), "a.Update");
    EXPECT_LT(start, firstUpdate);
}

TEST_F(LifecycleTest, AwakeDuringABuildSeesComponentsAddedLaterInTheSameBuild) {
    Journal& j = journal;
    NeedsPartner* n = nullptr;
    Load([&](Scene& s) {
        GameObject& go = s.CreateGameObject("a");
        // The partner does not exist yet, so an Awake called from inside this AddComponent would
        // find nothing.
        n = &go.AddComponent<NeedsPartner>();
        go.AddComponent<Recorder>(j, "a");
    });
    EXPECT_TRUE(n->partnerFoundInAwake);
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
    Journal& j = journal;
    Recorder* r = nullptr;
    Load([&](Scene& s) {
        r = &s.CreateGameObject("a").AddComponent<Recorder>(j, "a");
        // Switched off while the scene is still being built, so neither OnEnable nor OnDisable is
        // recorded for it. The single OnDisable counted at the end comes from the later off and on
        // toggle.
        r->SetEnabled(false);
    });
    Step(2);
    EXPECT_EQ(r->Count("Awake"), 1);
    EXPECT_EQ(r->Count("OnEnable"), 0);
    EXPECT_EQ(r->Count("Start"), 0);
    EXPECT_EQ(r->Count("Update"), 0);
    r->SetEnabled(true);
    Step(2);
    EXPECT_EQ(r->Count("OnEnable"), 1);
    EXPECT_EQ(r->Count("Start"), 1);
    EXPECT_EQ(r->Count("Update"), 2);
    r->SetEnabled(false);
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(r->Count("Start"), 1) << "Start never runs twice";
    EXPECT_EQ(r->Count("OnDisable"), 1);
}

TEST_F(LifecycleTest, InactiveObjectsAndTheirChildrenGetNoCallbacksUntilActivated) {
    Journal& j = journal;
    Recorder* parent = nullptr;
    Recorder* child = nullptr;
    GameObject* root = nullptr;
    Load([&](Scene& s) {
        root = &s.CreateGameObject("p");
        parent = &root->AddComponent<Recorder>(j, "p");
        GameObject& c = s.CreateGameObject("c", &root->transform());
        child = &c.AddComponent<Recorder>(j, "c");
        // The flag is cleared on the root alone, yet it also holds back the child, whose own flag
        // stays on.
        root->SetActive(false);
    });
    Step(2);
    EXPECT_TRUE(j.empty()) << "an object inactive from the start is not even awoken";
    root->SetActive(true);
    // No Step has run since SetActive, so activation wakes and enables the whole subtree before it
    // returns.
    EXPECT_EQ(parent->Count("Awake"), 1);
    EXPECT_EQ(child->Count("OnEnable"), 1);
    Step();
    EXPECT_EQ(child->Count("Update"), 1);
    root->SetActive(false);
    EXPECT_EQ(child->Count("OnDisable"), 1);
    // The component is still enabled and its object's own flag is still on; the inactive parent is
    // enough to make this false.
    EXPECT_FALSE(child->isActiveAndEnabled());
    Step(3);
    EXPECT_EQ(child->Count("Update"), 1);
    EXPECT_EQ(parent->Count("Update"), 1);
}

TEST_F(LifecycleTest, ChildWithItsOwnFlagOffStaysInactiveWhenItsParentIsActivated) {
    Journal& j = journal;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    Load([&](Scene& s) {
        root = &s.CreateGameObject("p");
        child = &s.CreateGameObject("c", &root->transform());
        child->AddComponent<Recorder>(j, "c");
        child->SetActive(false);
    });
    // The root has no recorder, so an empty journal speaks for the child alone: its own flag is
    // off, and switching the parent off and on does not even awaken it.
    root->SetActive(false);
    root->SetActive(true);
    Step();
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyCallsOnDisableThenOnDestroyOnceAtTheEndOfTheFrame) {
    Journal& j = journal;
    GameObject* go = nullptr;
    Load([&](Scene& s) {
        go = &s.CreateGameObject("a");
        go->AddComponent<Recorder>(j, "a");
    });
    Step();
    j.clear();
    scene().Destroy(*go);
    EXPECT_TRUE(j.empty()) << "nothing happens before the end of the frame";
    Step();
    // The exact list also shows that an object marked for destruction gets no Update, LateUpdate
    // or FixedUpdate in its last frame.
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsAwokenAtOnceAndStartsNextFrame) {
    Journal& j = journal;
    GameObject* go = nullptr;
    Load([&](Scene& s) { go = &s.CreateGameObject("a"); });
    Step();
    // Outside a build, AddComponent runs Awake and OnEnable before it returns. Start and the first
    // Update then share the next frame.
    Recorder& r = go->AddComponent<Recorder>(j, "late");
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(r.Count("Start"), 1);
    EXPECT_EQ(r.Count("Update"), 1);
}

TEST_F(LifecycleTest, ComponentLookupsFindSelfChildrenAndParents) {
    Journal& j = journal;
    GameObject* root = nullptr;
    GameObject* leaf = nullptr;
    Load([&](Scene& s) {
        root = &s.CreateGameObject("root");
        root->AddComponent<Recorder>(j, "root");
        GameObject& mid = s.CreateGameObject("mid", &root->transform());
        leaf = &s.CreateGameObject("leaf", &mid.transform());
        leaf->AddComponent<NeedsPartner>();
    });
    EXPECT_NE(root->GetComponentInChildren<NeedsPartner>(), nullptr);
    // The search climbs past mid, which has no Recorder, and reaches root two levels up.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), root->GetComponent<Recorder>());
    leaf->SetActive(false);
    // With leaf inactive, lookups pass over its component unless the extra argument asks for
    // inactive objects too. The same holds for the scene-wide search below.
    EXPECT_EQ(root->GetComponentInChildren<NeedsPartner>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<NeedsPartner>(true), nullptr);
    EXPECT_EQ(scene().FindObjectsOfType<NeedsPartner>().size(), 0u);
    EXPECT_EQ(scene().FindObjectsOfType<NeedsPartner>(true).size(), 1u);
}

// In its Update, switches other components on and off and adds a new one, as a gun does with
// its pooled bullets.
class Switcher : public Component {
public:
    // Acts once, in its second Update, after the others have had a first frame in which to start.
    // The test has to set journal before then, because the Recorder added here takes a reference
    // to what it points at.
    void Update() override {
        ++updates;
        if (updates != 2) return;
        for (Component* c : enableLater) c->SetEnabled(true);
        if (disableLater) disableLater->SetEnabled(false);
        added = &gameObject().AddComponent<Recorder>(*journal, "added");
    }
    int updates = 0;
    std::vector<Component*> enableLater;
    Component* disableLater = nullptr;
    Recorder* added = nullptr;
    Journal* journal = nullptr;
};

// Uses only LateUpdate: the scene stops offering it the other phases.
class LateOnly : public Component {
public:
    void LateUpdate() override { ++lateUpdates; }
    int lateUpdates = 0;
};

TEST_F(LifecycleTest, APhaseSeesChangesMadeEarlierInItInCreationOrder) {
    Journal& j = journal;
    Switcher* sw = nullptr;
    Recorder* woken = nullptr;
    Recorder* fresh = nullptr;
    Recorder* silenced = nullptr;
    LateOnly* late = nullptr;
    // Turns follow creation order. The switch is made first, so when it acts the other components
    // still have their turn in that Update ahead of them.
    Load([&](Scene& s) {
        sw = &s.CreateGameObject("switch").AddComponent<Switcher>();
        woken = &s.CreateGameObject("b").AddComponent<Recorder>(j, "woken");
        fresh = &s.CreateGameObject("c").AddComponent<Recorder>(j, "fresh");
        silenced = &s.CreateGameObject("d").AddComponent<Recorder>(j, "silenced");
        late = &s.CreateGameObject("e").AddComponent<LateOnly>();
    });
    // Disabled after Load but before the first Step, so this one has been awoken and never
    // started. That sets it apart from woken, which starts in the first frame and is disabled
    // afterwards.
    fresh->SetEnabled(false);
    sw->journal = &j;
    sw->enableLater = {woken, fresh};
    sw->disableLater = silenced;
    Step();
    woken->SetEnabled(false);  // started, then switched off until the switch turns it on again
    j.clear();
    Step();
    EXPECT_EQ(woken->Count("Update"), 1) << "enabled by an earlier component: runs in the same Update";
    EXPECT_EQ(fresh->Count("Update"), 0) << "never started: its Start waits for the next frame";
    EXPECT_EQ(silenced->Count("Update"), 0) << "switched off before its turn came";
    ASSERT_NE(sw->added, nullptr);
    EXPECT_EQ(sw->added->Count("Update"), 0) << "made during the phase: waits for the next frame";
    Step();
    EXPECT_EQ(fresh->Count("Start"), 1);
    EXPECT_EQ(fresh->Count("Update"), 1);
    EXPECT_EQ(sw->added->Count("Update"), 1);
    // One Update from the frame that woke it and one from this frame; the entry from the first
    // frame went with the clear.
    EXPECT_EQ(woken->Count("Update"), 2);
    EXPECT_EQ(silenced->Count("Update"), 0);
    EXPECT_EQ(late->lateUpdates, 3) << "a component without Update still gets every LateUpdate";
    silenced->SetEnabled(true);
    Step();
    EXPECT_EQ(silenced->Count("Update"), 1) << "started before: runs again as soon as it is enabled";
}

}  // namespace
}  // namespace hf::testing
