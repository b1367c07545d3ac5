#pragma once
// A small step sequencer that renders a looping piece of music into mono samples, so the game's
// music is composed in code like its sound effects. A song is a tempo, a number of steps (four
// to a beat) and tracks; each track plays one instrument, with one entry per step: a MIDI note
// number to start a note, or kRest. A note holds for the track's `hold` steps and then rings out.
//
// The render is a seamless loop: whatever rings past the last step wraps round onto the first,
// so the clip can loop with no gap or click. The result is normalised so its loudest sample is
// `peak`, after an optional saturation (`drive`) that raises its average level. Deterministic: the same song and rate give the same samples.
#include <string>
#include <vector>

namespace hf {

enum class Instrument {
    Pad,    // soft detuned chord voice, slow swell
    Bass,   // round plucked bass
    Pluck,  // bright plucked lead
    Bell,   // soft sine bell for calm themes
    Kick,   // low thump (the note is ignored)
    Snare,  // noisy crack (the note is ignored)
    Hat,    // short tick of high noise (the note is ignored)
};

struct SequencerTrack {
    Instrument instrument = Instrument::Pad;
    float level = 1.0f;
    int hold = 1;            // steps a note holds before ringing out
    std::vector<int> notes;  // one per step, wrapping when shorter than the song
};

struct Song {
    std::string name;
    float bpm = 100.0f;
    int steps = 64;  // sixteenth notes
    float peak = 0.7f;
    std::vector<SequencerTrack> tracks;
    float drive = 0.0f;  // saturation of the finished mix; 0 leaves it clean
};

class StepSequencer {
public:
    static constexpr int kRest = -1;
    static constexpr int kStepsPerBeat = 4;

    // Seconds one loop of `song` lasts.
    static float Length(const Song& song);
    // Mono samples of one loop at `sampleRate` (clamped to 8000..96000); empty for a song
    // without steps or with a tempo that is not positive.
    static std::vector<float> Render(const Song& song, int sampleRate);
    // Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteHz(int note);
};

}  // namespace hf
