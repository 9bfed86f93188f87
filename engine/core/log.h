#pragma once
// The game's log: information, warnings and errors to standard error and the log file.
// Every line is also kept in memory (bounded) so tests and the state dump can read it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Also write every line to this file (appending); empty closes it.
void SetFile(const std::string& path);
// Quiet keeps lines out of standard error (the in-memory copy and the file still get them).
void SetQuiet(bool quiet);
// Every line since start-up or the last Clear(), oldest first (at most the last 10,000).
const std::vector<LogLine>& Lines();
void Clear();
std::string_view LevelName(LogLevel level);
}  // namespace Log

// Collects the lines written while it lives; used by tests to check what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

}  // namespace ll
