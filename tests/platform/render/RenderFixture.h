#pragma once
// An engine with a real window, its input and window services and a renderer, for tests that
// draw frames and read them back. Without a display the test is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PngImage.h"
#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"
#include "support/EngineFixture.h"

namespace hf::testing {

class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        window_ = Window::Open(WindowSettings{}, error);
        if (!window_) GTEST_SKIP() << "No display could be opened (" << error << "): run under xvfb-run to render";
        Application::SetHeadless(false);
        engine().AddService<InputService>();
        engine().AddService<WindowService>(*window_, false);
        AddServicesBeforeRenderer();
        renderer_ = &engine().AddService<Renderer>(*window_);
        shot_ = (std::filesystem::temp_directory_path() /
                 ("herofront-" + std::string(ShotName()) + "-" + std::to_string(::getpid()) + ".png"))
                    .string();
    }
    void TearDown() override {
        engine_.reset();  // the renderer goes while the GL context is still there
        window_.reset();
        Application::SetHeadless(true);
        QualitySettings::SetQualityLevel(1);
        std::error_code ec;
        std::filesystem::remove(shot_, ec);
        EngineFixture::TearDown();
    }

    // Services a test needs drawn by the renderer (the UI, say) go in here.
    virtual void AddServicesBeforeRenderer() {}
    // Names the test's screenshot file, so suites running at once never share one.
    virtual const char* ShotName() const = 0;

    // Draws `frames` frames of the active scene and reads the last one back.
    PngImage DrawAndRead(int frames) {
        Step(frames - 1);
        Screenshot::Capture(shot_);
        Step(1);
        auto image = PngImage::Load(shot_);
        EXPECT_TRUE(image) << "no screenshot at " << shot_;
        return image ? *image : PngImage{};
    }

    std::unique_ptr<Window> window_;
    Renderer* renderer_ = nullptr;
    std::string shot_;
};

}  // namespace hf::testing
