/*
 * Builds the three skill profiles: novice and expert override chosen fields of the struct's
 * defaults, average is those defaults unchanged, and a lookup compares a text with each profile's
 * name.
 */
#include "app/autopilot/AutopilotSkill.h"

namespace hf {

AutopilotSkill AutopilotSkill::Novice() {
    AutopilotSkill s;
    s.name = "novice";
    s.reactionMin = 0.35f;
    s.reactionMax = 0.55f;
    s.aimError = 1.4f;
    s.aimHoldMin = 0.2f;
    s.aimHoldMax = 0.5f;
    s.maxTurnRate = 90.0f;  // a thumb on glass
    s.reacquire = 0.8f;
    s.usesUlti = false;
    s.usesBag = false;
    return s;
}

AutopilotSkill AutopilotSkill::Average() { return AutopilotSkill{}; }

AutopilotSkill AutopilotSkill::Expert() {
    AutopilotSkill s;
    s.name = "expert";
    s.reactionMin = 0.15f;
    s.reactionMax = 0.25f;
    s.aimError = 0.35f;
    s.aimHoldMin = 0.4f;
    s.aimHoldMax = 1.0f;
    s.maxTurnRate = 260.0f;
    s.reacquire = 0.2f;
    return s;
}

// Case matters in the comparison, and `out` is written only on a match, so a caller's earlier
// profile survives a false result.
bool AutopilotSkill::FromName(std::string_view name, AutopilotSkill& out) {
    for (const AutopilotSkill& s : {Novice(), Average(), Expert()}) {
        if (name == s.name) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace hf
