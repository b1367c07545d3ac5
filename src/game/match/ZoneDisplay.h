#pragma once
// The capture zone's HUD: who stands in the zone now and who would score at the next check.
// The background takes the colour of the side with more members inside (grey while equal or
// empty), the state line says so in words, and the two counts show the members inside. The
// zone calls Refresh when a count changes and at each check; labels are rewritten only when
// what they show changes. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Image;
class Text;

class ZoneDisplay : public Component {
public:
    static constexpr const char* kEmpty = "ZONE";
    static constexpr const char* kBlueHolds = "ZONE HELD";
    static constexpr const char* kRedHolds = "ENEMY HOLDS";
    static constexpr const char* kContested = "CONTESTED";

    Ref<Image> background;
    Ref<Text> state;
    Ref<Text> blueText;
    Ref<Text> redText;

    void Refresh(int bluePlayers, int redPlayers);

private:
    int shownBlue_ = -1;
    int shownRed_ = -1;
};

}  // namespace hf
