#include "game/audio/MusicThemes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace hf {
namespace {

constexpr int R = StepSequencer::kRest;


// One note per bar for each bar's chord tone `voice` (0 root, 1 third, 2 fifth).
std::vector<int> ChordVoice(const std::vector<std::vector<int>>& bars, size_t voice, int offset = 0) {
    std::vector<int> notes(bars.size() * 16, R);
    for (size_t b = 0; b < bars.size(); ++b) notes[b * 16] = bars[b][voice] + offset;
    return notes;
}

// A rhythm repeated every bar on the bar's root: `hits` are steps within the bar.
std::vector<int> OnRoots(const std::vector<std::vector<int>>& bars, std::initializer_list<int> hits, int offset) {
    std::vector<int> notes(bars.size() * 16, R);
    for (size_t b = 0; b < bars.size(); ++b) {
        for (int h : hits) notes[b * 16 + static_cast<size_t>(h)] = bars[b][0] + offset;
    }
    return notes;
}

// Arpeggio over each bar's chord: the tones in `order` on every `every` steps.
std::vector<int> Arpeggio(const std::vector<std::vector<int>>& bars, std::initializer_list<int> order, int every,
                          int offset) {
    std::vector<int> notes(bars.size() * 16, R);
    const std::vector<int> seq(order);
    for (size_t b = 0; b < bars.size(); ++b) {
        for (int s = 0, k = 0; s < 16; s += every, ++k) {
            const int tone = seq[static_cast<size_t>(k) % seq.size()];
            notes[b * 16 + static_cast<size_t>(s)] = bars[b][static_cast<size_t>(tone % 3)] + offset + 12 * (tone / 3);
        }
    }
    return notes;
}

std::vector<int> Drum(int steps, std::initializer_list<int> hitsPerBar) {
    std::vector<int> notes(static_cast<size_t>(steps), R);
    for (int b = 0; b < steps; b += 16) {
        for (int h : hitsPerBar) notes[static_cast<size_t>(b + h)] = 60;
    }
    return notes;
}

Song Menu() {
    // A minor, F, C, G: slow pads, a soft bass and a sparse bell.
    const std::vector<std::vector<int>> bars = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    Song s{std::string(MusicThemes::kMenu), 76.0f, 64, 0.9f, {}, 1.5f};
    for (size_t v = 0; v < 3; ++v) s.tracks.push_back({Instrument::Pad, 0.5f, 16, ChordVoice(bars, v, -12)});
    s.tracks.push_back({Instrument::Bass, 0.6f, 6, OnRoots(bars, {0, 10}, -24)});
    s.tracks.push_back({Instrument::Bell, 0.3f, 2, Arpeggio(bars, {0, 2, 4, 1}, 4, 12)});
    return s;
}

Song Match(std::string_view name, float bpm, int key, bool final) {
    // E minor, C, G, D (moved by `key` semitones): four-on-the-floor, eighth-note bass, a 16th
    // arpeggio; the closing stretch adds 16th hats and a second arpeggio an octave up.
    std::vector<std::vector<int>> bars = {{52, 55, 59}, {48, 52, 55}, {55, 59, 62}, {50, 54, 57}};
    for (auto& chord : bars) {
        for (int& n : chord) n += key;
    }
    Song s{std::string(name), bpm, 64, 0.95f, {}, 4.0f};
    s.tracks.push_back({Instrument::Kick, 1.0f, 1, Drum(64, {0, 4, 8, 12})});
    s.tracks.push_back({Instrument::Snare, 0.55f, 1, Drum(64, {4, 12})});
    s.tracks.push_back({Instrument::Hat, 0.25f, 1, final ? Drum(64, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
                                                         : Drum(64, {2, 6, 10, 14})});
    s.tracks.push_back({Instrument::Bass, 0.7f, 1, OnRoots(bars, {0, 2, 4, 6, 8, 10, 12, 14}, -24)});
    s.tracks.push_back({Instrument::Pluck, 0.28f, 1, Arpeggio(bars, {0, 1, 2, 3}, 2, 0)});
    for (size_t v = 0; v < 3; ++v) s.tracks.push_back({Instrument::Pad, 0.18f, 16, ChordVoice(bars, v, -12)});
    if (final) s.tracks.push_back({Instrument::Pluck, 0.2f, 1, Arpeggio(bars, {3, 2, 1, 0}, 1, 12)});
    return s;
}

}  // namespace

Song MusicThemes::Score(std::string_view name) {
    if (name == kMenu) return Menu();
    if (name == kMatch) return Match(kMatch, 124.0f, 0, false);
    if (name == kMatchFinal) return Match(kMatchFinal, 136.0f, 2, true);
    return {};
}

AudioClip MusicThemes::Get(std::string_view name) {
    static std::map<std::string, AudioClip, std::less<>> rendered;
    if (auto it = rendered.find(name); it != rendered.end()) return it->second;
    const Song song = Score(name);
    if (song.tracks.empty()) {
        Log::Warning("Audio: no music theme named '" + std::string(name) + "'");
        return {};
    }
    AudioClip clip = AudioClip::Create(std::string(name), kSampleRate, StepSequencer::Render(song, kSampleRate));
    rendered.emplace(std::string(name), clip);
    return clip;
}

}  // namespace hf
