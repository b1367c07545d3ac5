#pragma once
// The effects of a post-processing volume, in the order they run.
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/render/PostEffectSettings.h"

namespace hf {

class PostProcessProfile {
public:
    // Adds the effect's settings, or returns the ones already there (one of each type).
    template <class T>
    T& Add() {
        static_assert(std::is_base_of_v<PostEffectSettings, T>, "effects derive from PostEffectSettings");
        if (T* existing = Get<T>()) return *existing;
        auto s = std::make_unique<T>();
        T& ref = *s;
        effects_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (const auto& e : effects_) {
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    bool TryGetSettings(T*& out) const {
        out = Get<T>();
        return out != nullptr;
    }
    const std::vector<std::unique_ptr<PostEffectSettings>>& effects() const { return effects_; }

private:
    std::vector<std::unique_ptr<PostEffectSettings>> effects_;
};

}  // namespace hf
