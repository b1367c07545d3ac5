#pragma once
// A headless engine with a clean memory preference store and the shipped economy charts.
#include <gtest/gtest.h>

#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {

class ProgressionFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
        std::string error;
        ASSERT_TRUE(EconomyCharts::Load(std::string(HEROFRONT_CONTENT_DIR) + "/economy.json", charts, error)) << error;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        EngineFixture::TearDown();
    }

    // A scene with one Currency on the given charts (the shipped ones by default), after its
    // first frame, so Start has run.
    Currency& SceneWithCurrency(const std::function<void(Currency&)>& configure = {}) {
        Currency* made = nullptr;
        Load([&](Scene& s) {
            made = &s.CreateGameObject("Currency").AddComponent<Currency>();
            made->UseCharts(charts);
            if (configure) configure(*made);
        }, "scene" + std::to_string(++scenes_));
        Step();
        return *made;
    }

    EconomyCharts charts;

private:
    int scenes_ = 0;
};

}  // namespace hf::testing
