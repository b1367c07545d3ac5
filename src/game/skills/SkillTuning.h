#pragma once
// Tuning of the hero skills from content/skills.json: the toxic bag (its cloud's tags, damage,
// size and gas time, the throw, which bots carry it and when they throw it) and the numbers the
// "leo" and plague ultimates apply. Read once at start-up; a bad file is refused with an error
// that names the file and the field, and nothing of it is used.
#include <string>

namespace hf {

struct ToxicBagTuning {
    std::string redTeamTag = "PoisonRed";
    std::string blueTeamTag = "PoisonBlue";
    float damage = 8.0f;        // per cloud tick (a bot ticks at most every 0.5 s)
    float gasSeconds = 6.0f;    // how long the cloud is out
    float cloudRadius = 3.5f;   // world units
    float force = 9.0f;         // throw impulse
    int botHero = -1;           // bots of this hero throw the bag; -1: none
    float botThrowRange = 18.0f;  // bots throw at targets closer than this
    float botCooldown = 12.0f;    // seconds from a bot's bag back in hand to its next throw
};

struct SkillTuning {
    static constexpr const char* kFileName = "skills.json";

    ToxicBagTuning bag;
    float leoExtraDamage = 10.0f;
    float leoSprint = 1.5f;
    float plaguePoison = 5.0f;

    static bool Load(const std::string& path, SkillTuning& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& source, SkillTuning& out, std::string& error);
};

}  // namespace hf
