/*
 * Holds settings in memory and rewrites the whole JSON file whenever a value really changes.
 * Loading sorts each entry into one of two maps: values_ for what the getters can return, kept_
 * for the raw JSON of what they cannot. Setting or deleting a key also drops its kept_ entry, and
 * Write merges both maps back into one document. When the file on disk could be neither read nor
 * moved aside, writable_ turns Write into a no-op, so changes then last only as long as the store.
 */
#include "engine/core/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace ll {
namespace fs = std::filesystem;

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

// A variable that is set but empty counts as unset. Without any of the three, the folder is
// relative to the working directory.
fs::path SettingsStore::DefaultDataDir() {
    if (const char* d = std::getenv("LOWLIGHT_DATA_DIR"); d && *d) return fs::path(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "lowlight";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/lowlight";
    return fs::path(".lowlight");
}

namespace {

// Moves an unreadable file out of the way under a name that does not exist yet.
bool SetAside(const fs::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    fs::path aside;
    // Two files set aside within the same second need different names: the first gets
    // ".corrupt-1000", the next ".corrupt-1000-1", then "-2".
    for (int n = 0;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
        if (!fs::exists(aside)) break;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Warning("Stored settings were unreadable and could not be set aside (" + ec.message() +
                     "); the game runs on defaults and leaves the file as it is");
        return false;
    }
    Log::Warning("Stored settings were unreadable; kept as " + aside.string() + ", using defaults");
    return true;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is simply repeated.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads the whole file; false with errno set if it cannot be opened or read.
bool ReadFile(const fs::path& file, std::string& out) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, and the caller builds its message from the read error.
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

void SettingsStore::Load() {
    values_.clear();
    kept_.clear();
    writable_ = true;
    if (file_.empty()) return;
    std::error_code ec;
    fs::path temp = file_;
    temp += ".tmp";
    if (fs::exists(temp, ec) && fs::remove(temp, ec))
        Log::Info("Removed " + temp.string() + ", left over from a write that did not finish");
    // A first run has no file yet: writable_ stays true, so the first change creates it.
    if (!fs::exists(file_, ec)) return;
    std::string text;
    if (!ReadFile(file_, text)) {
        writable_ = false;
        Log::Warning("Stored settings " + file_.string() + " cannot be read (" + std::strerror(errno) +
                     "); the game runs on defaults and leaves the file as it is");
        return;
    }
    // Once the bad file is renamed its path is free for new writes. If the rename fails, writes
    // are turned off so that the next change does not replace the player's only copy.
    if (!LoadFromText(text) && !SetAside(file_)) writable_ = false;
}

bool SettingsStore::LoadFromText(std::string_view raw) {
    values_.clear();
    kept_.clear();
    const std::string text = ToValidUtf8(raw);
    // With exceptions off, a syntax error comes back as a discarded value. Valid JSON whose top
    // level is not an object is refused too, since there would be no keys.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    if (text != raw) Log::Warning("Stored settings have bytes that are not UTF-8; they read as U+FFFD");
    const auto keep = [&](const std::string& key, const nlohmann::json& v, const char* why) {
        kept_[key] = v.dump();
        Log::Warning("Stored setting " + key + " " + why + "; it keeps its default and stays in the file");
    };
    for (auto& [key, v] : doc.items()) {
        // Unsigned has to be tested first, because is_number_integer is true for unsigned numbers
        // as well and a value above the int64 range would change when read as one. 3000000000 is
        // over 2147483647, so it goes to kept_.
        if (v.is_number_unsigned()) {
            const auto n = v.get<uint64_t>();
            if (n <= static_cast<uint64_t>(INT32_MAX)) values_[key] = static_cast<int>(n);
            else keep(key, v, "is out of range");
        } else if (v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) values_[key] = static_cast<int>(n);
            else keep(key, v, "is out of range");
        } else if (v.is_number_float()) {
            // A number written with a decimal point: read as the nearest integer.
            const double d = v.get<double>();
            // The range is checked before the conversion, since casting a value that does not fit
            // would not give a usable int. Halves round away from zero: 2.5 reads as 3 and -2.5 as
            // -3.
            if (std::isfinite(d) && d >= INT32_MIN && d <= INT32_MAX) {
                values_[key] = static_cast<int>(std::lround(d));
                if (d != std::round(d)) Log::Info("Stored setting " + key + " is not a whole number; read as " +
                                                  std::to_string(std::lround(d)));
            } else {
                keep(key, v, "is out of range");
            }
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else if (v.is_object()) {
            // A record (the saved game) written as an object instead of its text.
            values_[key] = v.dump(4);
        } else {
            keep(key, v, "has a kind of value the game does not read");
        }
    }
    return true;
}

// There is no conversion between kinds: a key that holds text gives the default here, just as a
// missing key does.
int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

// Kept values count as present, so this can be true for a key that both getters answer with the
// default and that Keys leaves out.
bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0 || kept_.count(key) > 0; }

void SettingsStore::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    // An equal value skips the write and its fsync. The kind is compared too, so the number 5
    // replaces the text "5". A key held only in kept_ is not found here and goes on to be
    // replaced.
    if (it != values_.end() && it->second == Value(value)) return;
    kept_.erase(key);
    values_[key] = value;
    Write();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    // Cleaned before the comparison; otherwise setting the same bad bytes again would look like a
    // change each time and rewrite the file.
    const std::string text = ToValidUtf8(value);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(text)) return;
    kept_.erase(key);
    values_[key] = text;
    Write();
}

void SettingsStore::DeleteKey(const std::string& key) {
    // Added rather than joined with ||, so that both maps are erased from.
    const bool had = values_.erase(key) + kept_.erase(key) > 0;
    if (had) Write();
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

void SettingsStore::Write() {
    if (file_.empty() || !writable_) return;
    nlohmann::json doc = nlohmann::json::object();
    // The kept text came from dump, so it parses back to the same value.
    for (auto& [k, raw] : kept_) doc[k] = nlohmann::json::parse(raw, nullptr, false);
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc[k] = *i;
        else doc[k] = std::get<std::string>(v);
    }
    // Keys typed on the command line may hold any bytes; the file is always UTF-8.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    // The result is not checked here: if the folder is missing, the open below fails and reports
    // it.
    fs::create_directories(file_.parent_path(), ec);
    fs::path temp = file_;
    temp += ".tmp";
    // The temporary file sits beside the real one, so the rename stays within one file system and
    // can replace it in a single step.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Stored settings could not be written: " + std::string(std::strerror(errno)));
        return;
    }
    // The contents must be on disk before the rename; otherwise a power cut could leave the new
    // name pointing at incomplete data.
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        Log::Error("Stored settings could not be written: " + std::string(std::strerror(errno)));
        fs::remove(temp, ec);
        return;
    }
    // If this throws, the old file is still in place and the finished temporary file stays behind
    // for the next Load to remove.
    if (beforeReplace) beforeReplace();
    fs::rename(temp, file_, ec);
    if (ec) {
        Log::Error("Stored settings could not be replaced: " + ec.message());
        return;
    }
    // Sync the folder so the rename itself survives a power cut.
    const int dirFd = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder is tolerated, because the new file is already in place by now.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace ll
