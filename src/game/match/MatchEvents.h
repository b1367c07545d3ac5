#pragma once
// The match event log: one JSON object a line, in the order things happen, for reading a match
// after the fact and for checking that a change left the game playing the same.
//
//   {"t":12.350,"event":"kill","killer":"Kaven","killer_side":"Red","victim":"Korvin",...}
//
// Emitting. Call Emit(type, {{"key", value}, ...}) at the moment the thing happens, from the
// component that decides it (a kill where the victim dies, a result where it is declared), once
// per happening; never from a per-frame path that "notices" it later. Fields are written in the
// order given, after "t" and "event".
//   - Event types and keys are lower snake_case ("match_start", "killer_side").
//   - Names are the ones the scoreboard shows: a bot's `Enemy::id`, the player's
//     `IdPool::playerName`. Sides are "Red", "Blue", or "Grey" for a free-for-all bot.
//   - Values are whole numbers, reals (written with three decimals), true/false or texts.
//     Keep reals to what a reader needs; every value is part of the hash, so a value that
//     depends on anything but the seed, the frame time and the content (a pointer, the wall
//     clock, an unordered container's order) breaks the determinism checks.
//   - "t" is game time in seconds since BeginMatch (the match scene's set-up), taken from the
//     engine's frame clock (Time), rounded to the millisecond. Never pass wall-clock times.
// Events in use: match_start, spawn, play_start, kill, player_death, respawn, revive, score,
// result, rewards; the modes' own: eliminations_left (demolition), leader (deathmatch),
// train_start, train_stop, train_reverse, train_mark, train_end (payload), zone_control,
// zone_points (capture zone). Add new types freely; name them after what the player would
// call them.
//
// Cost. Counting and hashing are always on, so every headless run reports "events" and
// "events_hash" even without a file: each Emit formats its line into a reused buffer and
// hashes it, and writes it only when a file is open. Events are rare (a few per second at
// most); nothing here runs per frame.
//
// The hash is 64-bit FNV-1a over the log's canonical text: exactly the bytes the file holds
// (each line with its '\n'), so two runs with equal hashes wrote equal logs.
//
// Process-wide state of one run, main thread only. Reset (or Open) starts a run's log.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace hf {

class MatchEvents {
public:
    // One field value: a whole number, a real, true/false or a text. Texts are copied into the
    // line at once, so a temporary string is fine.
    class Value {
    public:
        enum class Kind { Int, Real, Bool, Text };

        template <std::integral T>
            requires(!std::same_as<T, bool>)
        Value(T v) : kind_(Kind::Int), int_(static_cast<int64_t>(v)) {}
        Value(bool v) : kind_(Kind::Bool), bool_(v) {}
        Value(float v) : kind_(Kind::Real), real_(static_cast<double>(v)) {}
        Value(double v) : kind_(Kind::Real), real_(v) {}
        Value(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
        Value(std::string_view v) : kind_(Kind::Text), text_(v) {}
        Value(const std::string& v) : kind_(Kind::Text), text_(v) {}

        Kind kind() const { return kind_; }
        int64_t asInt() const { return int_; }
        double asReal() const { return real_; }
        bool asBool() const { return bool_; }
        std::string_view asText() const { return text_; }

    private:
        Kind kind_;
        int64_t int_ = 0;
        double real_ = 0.0;
        bool bool_ = false;
        std::string_view text_;
    };

    struct Field {
        std::string_view key;
        Value value;
    };

    // Starts a run's log with no file: zero events, the hash of empty text.
    static void Reset();
    // Starts a run's log written to `path` (created or emptied). False with the reason in
    // `error`; the log then still counts and hashes, without a file.
    static bool Open(const std::string& path, std::string& error);
    // Closes the file, if any; counting and hashing go on.
    static void Close();
    static bool writing();

    // Game time zero for "t": the match scene's set-up calls it before its first event.
    static void BeginMatch();
    // The opening is over and play begins; match_seconds counts from here.
    static void MarkPlayStart();
    // Seconds of play from MarkPlayStart to now (0 before it).
    static double playSeconds();
    // A result was declared: match_seconds stops here (the first call of a match counts).
    static void MarkResult();
    // Seconds of play from MarkPlayStart to the declared result, or to now while none is.
    static double matchSeconds();
    // Whether play has begun, and whether a result was declared, in the current match.
    static bool playing();
    static bool resulted();

    // Appends one event. See the top of this file for when to call it and how to name things.
    static void Emit(std::string_view type, std::initializer_list<Field> fields = {});

    static int64_t count();
    static uint64_t hash();
    // The hash as 16 lowercase hex digits.
    static std::string hashHex();
    // The last line emitted, without its '\n' (tests and debugging).
    static std::string_view lastLine();

    // FNV-1a 64 of `text` continued from `hash` (start from kHashBasis).
    static constexpr uint64_t kHashBasis = 0xcbf29ce484222325ULL;
    static uint64_t HashText(std::string_view text, uint64_t hash = kHashBasis);
    // Appends `text` to `out` as a JSON string, quotes included.
    static void AppendQuoted(std::string& out, std::string_view text);
    // Appends a real with three decimals ("-0.000" reads "0.000").
    static void AppendReal(std::string& out, double value);
};

}  // namespace hf
