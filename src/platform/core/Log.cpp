/*
 * Passes each log line to the counters, to the live captures and, if the echo settings allow, to
 * standard error. One mutex covers the settings, the counters, the capture list and the entries
 * inside every capture, so a test can read a capture while other threads write. A capture joins
 * the list when constructed and leaves it when destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace hf {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    LogLevel echoLevel = LogLevel::Info;
    bool echo = true;
    int errors = 0;
    int warnings = 0;
};

// Built on first use, so code that logs during static initialization already finds a constructed
// mutex.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    // Runs before the echo test: captures and counters see lines of every level, whatever is
    // echoed.
    for (LogCapture* c : s.captures) c->Add(level, text);
    if (s.echo && level >= s.echoLevel) {
        // A string_view need not end in a null character, so the length goes in as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().echoLevel = level;
}

void Log::SetEcho(bool on) {
    std::lock_guard lock(State().mutex);
    State().echo = on;
}

int Log::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

int Log::WarningCount() {
    std::lock_guard lock(State().mutex);
    return State().warnings;
}

void Log::ResetCounts() {
    std::lock_guard lock(State().mutex);
    State().errors = 0;
    State().warnings = 0;
}

LogCapture::LogCapture(bool silence) : silence_(silence) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Nested silencing relies on this: the inner capture saves false and puts false back, and the
    // outer one then restores the original value. Captures must therefore end in reverse order of
    // creation.
    previousEcho_ = s.echo;
    if (silence_) s.echo = false;
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
    if (silence_) s.echo = previousEcho_;
}

// Returns a copy made under the lock, so the caller can walk it while logging goes on.
std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(State().mutex);
    return entries_;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(text) != std::string::npos;
    }));
}

int LogCapture::Count(std::string_view text, LogLevel level) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    entries_.clear();
}

// Takes no lock itself: Log::Write calls it with the mutex held, and std::mutex must not be locked
// twice by one thread.
void LogCapture::Add(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

}  // namespace hf
