#include "engine/core/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ll {
namespace fs = std::filesystem;

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

fs::path SettingsStore::DefaultDataDir() {
    if (const char* d = std::getenv("LOWLIGHT_DATA_DIR"); d && *d) return fs::path(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "lowlight";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/lowlight";
    return fs::path(".lowlight");
}

namespace {

// Moves an unreadable file out of the way under a name that does not exist yet.
void SetAside(const fs::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    fs::path aside;
    for (int n = 0;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
        if (!fs::exists(aside)) break;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        Log::Warning("Stored settings could not be set aside: " + ec.message());
    else
        Log::Warning("Stored settings were unreadable; kept as " + aside.string() + ", using defaults");
}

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

}  // namespace

void SettingsStore::Load() {
    values_.clear();
    if (file_.empty()) return;
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!LoadFromText(buffer.str())) SetAside(file_);
}

bool SettingsStore::LoadFromText(std::string_view text) {
    values_.clear();
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) values_[key] = static_cast<int>(n);
            else Log::Warning("Stored setting " + key + " is out of range; ignored");
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else {
            Log::Warning("Stored setting " + key + " has an unknown kind of value; ignored");
        }
    }
    return true;
}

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

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void SettingsStore::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    Write();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    Write();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Write();
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

void SettingsStore::Write() {
    if (file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc[k] = *i;
        else doc[k] = std::get<std::string>(v);
    }
    const std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path temp = file_;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Stored settings could not be written: " + std::string(std::strerror(errno)));
        return;
    }
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        Log::Error("Stored settings could not be written: " + std::string(std::strerror(errno)));
        fs::remove(temp, ec);
        return;
    }
    if (beforeReplace) beforeReplace();
    fs::rename(temp, file_, ec);
    if (ec) {
        Log::Error("Stored settings could not be replaced: " + ec.message());
        return;
    }
    // Sync the folder so the rename itself survives a power cut.
    const int dirFd = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace ll
