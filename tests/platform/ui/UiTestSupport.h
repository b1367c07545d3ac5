#pragma once
// Helpers for UI tests: a screen of any size, an engine with input and UI services, and
// components that write the pointer events they get into a journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace hf::testing {

// Pretends the screen has the given size while it lives.
class ScopedScreen {
public:
    ScopedScreen(int width, int height) : display_(width, height) { Screen::SetDisplayBackend(&display_); }
    ~ScopedScreen() { Screen::SetDisplayBackend(nullptr); }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    class Display final : public DisplayBackend {
    public:
        Display(int w, int h) : r_{w, h, 60} {}
        Resolution current() const override { return r_; }
        std::vector<Resolution> supported() const override { return {r_}; }
        void SetResolution(int w, int h, bool) override { r_ = {w, h, 60}; }
        bool fullScreen() const override { return false; }
        void SetFullScreen(bool) override {}
        void SetVSyncCount(int) override {}
        int vSyncCount() const override { return 0; }

    private:
        Resolution r_;
    };
    Display display_;
};

// Writes "<object> <event>" (and " <pointerId>" when asked) for the events it implements.
class EventLog {
public:
    EventLog(Journal& journal, bool withPointer) : journal_(journal), withPointer_(withPointer) {}
    void Write(const Component& c, const std::string& event, const PointerEventData& d) const {
        journal_.push_back(c.name() + " " + event + (withPointer_ ? " " + std::to_string(d.pointerId) : ""));
    }

private:
    Journal& journal_;
    bool withPointer_;
};

// Every pointer event.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    PointerRecorder(Journal& journal, bool withPointer = false) : log_(journal, withPointer) {}
    void OnPointerEnter(PointerEventData& d) override { log_.Write(*this, "enter", d); }
    void OnPointerExit(PointerEventData& d) override { log_.Write(*this, "exit", d); }
    void OnPointerDown(PointerEventData& d) override {
        log_.Write(*this, "down", d);
        lastDown = d.shared_from_this();
    }
    void OnPointerUp(PointerEventData& d) override { log_.Write(*this, "up", d); }
    void OnPointerClick(PointerEventData& d) override { log_.Write(*this, "click", d); }
    void OnBeginDrag(PointerEventData& d) override { log_.Write(*this, "begin drag", d); }
    void OnDrag(PointerEventData& d) override { log_.Write(*this, "drag", d); }
    void OnEndDrag(PointerEventData& d) override { log_.Write(*this, "end drag", d); }
    void OnDrop(PointerEventData& d) override { log_.Write(*this, "drop", d); }

    // The pointer of the last down, kept the way a look pad keeps it.
    std::shared_ptr<PointerEventData> lastDown;

private:
    EventLog log_;
};

// Only down, up and click (a button-like target).
class ClickRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    explicit ClickRecorder(Journal& journal) : log_(journal, false) {}
    void OnPointerDown(PointerEventData& d) override { log_.Write(*this, "down", d); }
    void OnPointerUp(PointerEventData& d) override { log_.Write(*this, "up", d); }
    void OnPointerClick(PointerEventData& d) override { log_.Write(*this, "click", d); }

private:
    EventLog log_;
};

// Only the drag events (a scroll-view-like target).
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragRecorder(Journal& journal) : log_(journal, false) {}
    void OnBeginDrag(PointerEventData& d) override { log_.Write(*this, "begin drag", d); }
    void OnDrag(PointerEventData& d) override { log_.Write(*this, "drag", d); }
    void OnEndDrag(PointerEventData& d) override { log_.Write(*this, "end drag", d); }

private:
    EventLog log_;
};

// A headless engine with the input and UI services, on the default 1280x720 screen.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptedInput::Reset();
        engine().AddService<InputService>();
        ui_ = &engine().AddService<UiService>();
    }
    void TearDown() override {
        ScriptedInput::Reset();
        EngineFixture::TearDown();
    }

    // A canvas whose reference resolution is the screen's, so reference pixels are pixels.
    static Canvas& PixelCanvas(Scene& s, const std::string& name = "Canvas", int sortingOrder = 0) {
        return UiBuilder::CreateCanvas(s, name, {1280.0f, 720.0f}, sortingOrder);
    }
    // An image of `size` whose centre is `centre` in screen pixels, on a pixel canvas.
    static Image& Box(Component& parent, const std::string& name, const Vector2& centre, const Vector2& size) {
        Image& img = UiBuilder::CreateImage(parent, name, Color::white, nullptr, size);
        RectTransform& r = *img.rectTransform();
        r.SetAnchor(Vector2(0.0f));
        r.anchoredPosition = centre;
        return img;
    }

    UiService* ui_ = nullptr;
};

}  // namespace hf::testing
