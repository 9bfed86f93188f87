#pragma once
// The stored settings: integer and text values under text keys, kept in one JSON file in the
// player's data folder. Every change is written at once and atomically (temporary file, fsync,
// rename), so a crash leaves either the old file or the new one, never half of either.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <variant>
#include <vector>

namespace ll {

class SettingsStore {
public:
    using Value = std::variant<int, std::string>;

    // An empty path keeps everything in memory only (tests, --headless without a data folder).
    explicit SettingsStore(std::filesystem::path file = {});

    // Reads the file, first removing a temporary file a crash left behind. A file that is not
    // JSON is moved aside (".corrupt-<time>"), logged as a warning, and the store starts empty so
    // every key reads its default. A file that cannot be opened or read (permissions, a disk
    // error) is left alone: the store runs on defaults and never writes over it (logged once).
    void Load();
    // Replaces every value with those in a JSON text; false (and nothing loaded) if it is unreadable.
    // Values of another kind (true/false, lists, numbers out of range) cannot be read but are kept
    // and written back; whole numbers written as decimals read as integers and an object reads as
    // its JSON text. Bytes that are not UTF-8 are replaced.
    bool LoadFromText(std::string_view text);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    // Text that is not UTF-8 is stored with the bad bytes replaced (U+FFFD).
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    std::vector<std::string> Keys() const;
    const std::map<std::string, Value>& All() const { return values_; }
    const std::filesystem::path& File() const { return file_; }
    // False when the file could not be read and is being left alone.
    bool Writable() const { return writable_; }

    // The default place: $LOWLIGHT_DATA_DIR, else $XDG_DATA_HOME/lowlight, else ~/.local/share/lowlight.
    static std::filesystem::path DefaultDataDir();

    // Test seam: runs after the temporary file is written and synced, before it replaces the old one.
    // Throwing from it stands for the process dying at that moment.
    std::function<void()> beforeReplace;

private:
    void Write();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::string> kept_;  // values it cannot read, as their JSON text
    bool writable_ = true;
};

}  // namespace ll
