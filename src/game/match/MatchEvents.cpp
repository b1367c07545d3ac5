/*
 * Turns match events into JSON lines, with one process-wide State holding the line buffer, the
 * counters, the clocks and the optional file. Emit builds a whole line in that buffer, counts and
 * hashes it, then writes it if a file is open, so neither a missing file nor a failed write
 * changes the hash. Reset or Open begins a run; within it BeginMatch, MarkPlayStart and MarkResult
 * move the clocks of one match, in that order.
 */
#include "game/match/MatchEvents.h"

#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/storage/LineFile.h"

namespace hf {
namespace {

struct State {
    LineFile file;
    std::string line;  // reused, so steady-state events allocate nothing
    int64_t count = 0;
    uint64_t hash = MatchEvents::kHashBasis;
    double matchStart = 0.0;
    double playStart = 0.0;
    bool playing = false;
    bool resulted = false;
    double resultSeconds = 0.0;
};

State& S() {
    static State state;
    return state;
}

void AppendInt(std::string& out, int64_t value) {
    // The longest int64_t takes 20 characters with its sign. to_chars adds no terminating zero, so
    // the end of the text comes from r.ptr.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void AppendValue(std::string& out, const MatchEvents::Value& v) {
    using Kind = MatchEvents::Value::Kind;
    switch (v.kind()) {
        case Kind::Int: AppendInt(out, v.asInt()); break;
        case Kind::Real: MatchEvents::AppendReal(out, v.asReal()); break;
        case Kind::Bool: out += v.asBool() ? "true" : "false"; break;
        case Kind::Text: MatchEvents::AppendQuoted(out, v.asText()); break;
    }
}

}  // namespace

void MatchEvents::Reset() {
    State& s = S();
    s.file.Close();
    s.line.clear();
    s.count = 0;
    s.hash = kHashBasis;
    s.matchStart = Time::timeAsDouble();
    s.playStart = 0.0;
    s.playing = false;
    s.resulted = false;
    s.resultSeconds = 0.0;
}

bool MatchEvents::Open(const std::string& path, std::string& error) {
    Reset();
    return S().file.Open(path, &error);
}

void MatchEvents::Close() { S().file.Close(); }

bool MatchEvents::writing() { return S().file.isOpen(); }

// Count, hash and file carry on, so several matches of a run share one log. The old playStart may
// stay, as playSeconds ignores it until `playing` is set again.
void MatchEvents::BeginMatch() {
    State& s = S();
    s.matchStart = Time::timeAsDouble();
    s.playing = false;
    s.resulted = false;
    s.resultSeconds = 0.0;
}

void MatchEvents::MarkPlayStart() {
    State& s = S();
    s.playStart = Time::timeAsDouble();
    s.playing = true;
}

double MatchEvents::playSeconds() {
    const State& s = S();
    return s.playing ? Time::timeAsDouble() - s.playStart : 0.0;
}

void MatchEvents::Emit(std::string_view type, std::initializer_list<Field> fields) {
    State& s = S();
    std::string& line = s.line;
    line.assign("{\"t\":");
    AppendReal(line, Time::timeAsDouble() - s.matchStart);
    line += ",\"event\":";
    AppendQuoted(line, type);
    for (const Field& f : fields) {
        line += ',';
        AppendQuoted(line, f.key);
        line += ':';
        AppendValue(line, f.value);
    }
    line += "}\n";
    s.count += 1;
    // Continuing from the previous hash gives the same value as hashing all the lines in one go.
    s.hash = HashText(line, s.hash);
    if (s.file.isOpen()) {
        std::string error;
        if (!s.file.Write(line, &error)) Log::Error("Match event log stopped: " + error);
    }
}

void MatchEvents::MarkResult() {
    State& s = S();
    if (s.resulted) return;
    // Play that began at 3.0 with a result at 63.25 stays 60.25 from here on.
    s.resultSeconds = playSeconds();
    s.resulted = true;
}

double MatchEvents::matchSeconds() { return S().resulted ? S().resultSeconds : playSeconds(); }

bool MatchEvents::playing() { return S().playing; }

bool MatchEvents::resulted() { return S().resulted; }

int64_t MatchEvents::count() { return S().count; }

uint64_t MatchEvents::hash() { return S().hash; }

std::string MatchEvents::hashHex() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    uint64_t h = S().hash;
    // Fills from the right, lowest four bits first, and keeps leading zeros: 0x1f gives fourteen
    // zeros, then "1f".
    for (int i = 15; i >= 0; --i, h >>= 4u) out[static_cast<size_t>(i)] = kDigits[h & 0xfu];
    return out;
}

// The view points into the shared buffer, so it holds only until the next Emit or Reset.
std::string_view MatchEvents::lastLine() {
    std::string_view line = S().line;
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return line;
}

uint64_t MatchEvents::HashText(std::string_view text, uint64_t hash) {
    for (const char c : text) {
        // The cast matters where char is signed: a byte such as 0xe9 would be sign-extended and
        // flip the upper bits too. The product wraps at 64 bits, as FNV expects.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

void MatchEvents::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kDigits[u >> 4u];
            out += kDigits[u & 0xfu];
        } else {
            out += c;  // UTF-8 passes through as it is
        }
    }
    out += '"';
}

void MatchEvents::AppendReal(std::string& out, double value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity; a broken value still leaves a readable line.
        out += "null";
        return;
    }
    // 12.3456 becomes 12.346, and -0.0004 becomes minus zero, which the next line turns positive.
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0.0) rounded = 0.0;  // no "-0.000"
    NumberText::AppendFixed(out, rounded, 3);
}

}  // namespace hf
