/*
 * Keeps recent log lines in memory and passes each one to the console, an optional file and an
 * active capture. Everything goes through Write, which works on the single LogState behind
 * State(). There is no locking and the loggers are spdlog's single-threaded kind, so logging
 * belongs on one thread. Captures form a stack through previous_, and only the innermost one
 * receives lines.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/core/utf8.h"

namespace ll {
namespace {

constexpr size_t kKeptLines = 10000;

struct LogState {
    std::vector<LogLine> lines;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool quiet = false;
    LogCapture* capture = nullptr;

    LogState() {
        console = spdlog::stderr_color_st("lowlight");
        console->set_pattern("%^[%l]%$ %v");
        // Read once, when the state is first used; SetQuiet can override it afterwards.
        if (const char* q = std::getenv("LOWLIGHT_TEST"); q && *q == '1') quiet = true;
    }
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view raw) {
    LogState& s = State();
    // Lines may quote names and texts from outside (scripts, stored files); the log stays UTF-8.
    const std::string text = ToValidUtf8(raw);
    // At 10000 lines the oldest 1000 go in one move, so the costly shift does not happen on every
    // write.
    if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines / 10);
    s.lines.push_back({level, text});
    if (s.capture) s.capture->lines_.push_back({level, text});
    // Quiet silences just the console; memory, capture and file still get the line. Passing the
    // text as an argument keeps braces in it from being read as a format.
    if (!s.quiet) s.console->log(ToSpd(level), "{}", text);
    if (s.file) {
        s.file->log(ToSpd(level), "{}", text);
        // Flushing after each line keeps the latest messages in the file if the process dies.
        s.file->flush();
    }
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetFile(const std::string& path) {
    LogState& s = State();
    s.file.reset();
    // spdlog refuses a second logger of the same name, so the old one must leave its registry
    // before the file can be changed.
    spdlog::drop("lowlight-file");
    if (path.empty()) return;
    try {
        s.file = spdlog::basic_logger_st("lowlight-file", path);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    } catch (const spdlog::spdlog_ex& e) {
        // s.file is still null if opening failed, so this warning goes to the other outputs.
        Warning(std::string("Log file could not be opened: ") + e.what());
    }
}

void SetQuiet(bool quiet) { State().quiet = quiet; }
// This is the live list: a later Write may move or erase its lines, so references into it do not
// last.
const std::vector<LogLine>& Lines() { return State().lines; }
void Clear() { State().lines.clear(); }

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace Log

LogCapture::LogCapture() : previous_(State().capture) { State().capture = this; }
// Captures must end in reverse order of creation, or previous_ would bring back one that is
// already gone.
LogCapture::~LogCapture() { State().capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const LogLine& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const LogLine& l : lines_) n += l.level == level;
    return n;
}

}  // namespace ll
