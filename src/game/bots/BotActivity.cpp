/*
 * Sums the bots' living and idle seconds and counts roster entries and first shots in one
 * process-wide record, from which the summary figures are derived on request.
 */
#include "game/bots/BotActivity.h"

namespace hf {
namespace {

struct Totals {
    int joined = 0;
    int fired = 0;
    double living = 0.0;
    double idle = 0.0;
};

Totals& T() {
    static Totals totals;
    return totals;
}

}  // namespace

void BotActivity::Reset() { T() = Totals{}; }
void BotActivity::Joined() { T().joined += 1; }
void BotActivity::FirstShot() { T().fired += 1; }

void BotActivity::Lived(double dt, bool idle) {
    Totals& t = T();
    t.living += dt;
    if (idle) t.idle += dt;
}

double BotActivity::idlePercent() {
    const Totals& t = T();
    // 200 living seconds with 50 idle give 25; the test avoids dividing by zero.
    return t.living > 0.0 ? 100.0 * t.idle / t.living : 0.0;
}

int BotActivity::silent() { return T().joined - T().fired; }

}  // namespace hf
