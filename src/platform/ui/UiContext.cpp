/*
 * Creates the process's ImGui context on first need, measures text with its fonts and runs the
 * registered painters to produce a frame of draw data. Font, MeasureText and BuildFrame go through
 * Ensure, so callers need no set-up call. Painters live in a static list outside the context:
 * Shutdown destroys the context and its fonts but leaves them registered for the next BuildFrame.
 */
#include "platform/ui/UiContext.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace hf {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Fonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

Fonts& TheFonts() {
    static Fonts f;
    return f;
}

int& NextPainterId() {
    static int id = 1;
    return id;
}

ImFont* LoadFont(ImGuiIO& io, const char* path, const ImFontConfig& cfg) {
    if (!std::filesystem::exists(path)) {
        Log::Warning(std::string("Font not found: ") + path + "; using the built-in font");
        return nullptr;
    }
    // Latin, Latin-1 and general punctuation are what our texts use.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0};
    // ImGui keeps the pointer to the ranges instead of copying them and reads it when the atlas is
    // built, so the array has to be static.
    return io.Fonts->AddFontFromFileTTF(path, UiContext::kBakedFontSize, &cfg, ranges);
}

}  // namespace

void UiContext::Ensure() {
    if (ImGui::GetCurrentContext()) return;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 2;
    Fonts& f = TheFonts();
    f.regular = LoadFont(io, kRegularFont, cfg);
    f.bold = LoadFont(io, kBoldFont, cfg);
    // Both pointers are non-null after these two lines, so Font needs no check. Without the bold
    // file, bold text shows in the regular face.
    if (!f.regular) f.regular = io.Fonts->AddFontDefault();
    if (!f.bold) f.bold = f.regular;
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    // Measuring needs glyph widths before the first frame, and a headless run has no renderer to
    // build the atlas.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas
    io.DisplaySize = ImVec2(1280.0f, 720.0f);
}

void UiContext::Shutdown() {
    if (!ImGui::GetCurrentContext()) return;
    ImGui::DestroyContext();
    TheFonts() = Fonts{};
}

bool UiContext::ready() { return ImGui::GetCurrentContext() != nullptr; }

ImFont* UiContext::Font(bool bold) {
    Ensure();
    return bold ? TheFonts().bold : TheFonts().regular;
}

Vector2 UiContext::MeasureText(const std::string& text, float pixelSize, bool bold) {
    ImFont* font = Font(bold);
    const ImVec2 s = font->CalcTextSizeA(pixelSize, 1e9f, 0.0f, text.c_str(), text.c_str() + text.size());
    return {s.x, s.y};
}

std::vector<UiContext::Entry>& UiContext::Painters() {
    static std::vector<Entry> painters;
    return painters;
}

int UiContext::AddPainter(int order, Painter painter) {
    const int id = NextPainterId()++;
    auto& p = Painters();
    p.push_back(Entry{id, order, std::move(painter)});
    // Stable, so painters of equal order draw in the order they were added: with orders 0 and 10
    // present, a new 0 lands between them.
    std::stable_sort(p.begin(), p.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return id;
}

void UiContext::RemovePainter(int id) {
    auto& p = Painters();
    p.erase(std::remove_if(p.begin(), p.end(), [id](const Entry& e) { return e.id == id; }), p.end());
}

ImDrawData* UiContext::BuildFrame(Scene& scene, const Vector2& screenSize, float dt) {
    Ensure();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(std::max(1.0f, screenSize.x), std::max(1.0f, screenSize.y));
    // NewFrame expects a positive time step, so a dt of 0 is replaced by a sixtieth of a second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // A copy: a painter may add or remove painters while it runs.
    const std::vector<Entry> painters = Painters();
    for (const Entry& e : painters) e.painter(scene, *list, screenSize);
    ImGui::Render();
    return ImGui::GetDrawData();
}

}  // namespace hf
