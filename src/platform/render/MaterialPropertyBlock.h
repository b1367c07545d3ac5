#pragma once
#include "platform/core/Color.h"

namespace hf {

// Per-renderer overrides that leave the shared material alone: one bot's tint, a hit flash.
class MaterialPropertyBlock {
public:
    void SetColor(const Color& c) {
        color_ = c;
        hasColor_ = true;
    }
    void SetEmissive(const Color& c) {
        emissive_ = c;
        hasEmissive_ = true;
    }
    void Clear() { *this = MaterialPropertyBlock(); }
    bool isEmpty() const { return !hasColor_ && !hasEmissive_; }
    bool hasColor() const { return hasColor_; }
    bool hasEmissive() const { return hasEmissive_; }
    const Color& color() const { return color_; }
    const Color& emissive() const { return emissive_; }

private:
    Color color_;
    Color emissive_ = Color::black;
    bool hasColor_ = false;
    bool hasEmissive_ = false;
};

}  // namespace hf
