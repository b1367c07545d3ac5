#pragma once
// The engine's debug log. Game code writes fixed texts at info, warning or error level;
// tests capture the lines and assert on them. Safe to call from any thread (the network
// client's workers log too); everything else in the engine is main-thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines at or above this level are echoed to standard error (default: Info).
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool on);

    // Counters since the last reset; the headless summary reports the error count.
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();
};

// Records every log line written while it is alive (nesting allowed). By default a capture
// also silences the echo so test output stays readable.
class LogCapture {
public:
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // Number of lines whose text contains `text` (at `level`, or any level when none is given).
    int Count(std::string_view text) const;
    int Count(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool Contains(std::string_view text, LogLevel level) const { return Count(text, level) > 0; }
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    std::vector<LogEntry> entries_;
    bool silence_;
    bool previousEcho_;
};

}  // namespace hf
