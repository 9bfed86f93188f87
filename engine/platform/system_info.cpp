/*
 * Gathers the facts about the device from Linux text files and system calls. Refresh() reads each
 * file whole and hands the text to a parser that touches no files, then falls back to uname,
 * sysconf or a fixed value where the parser found nothing. The first Get() runs Refresh() through
 * the constructor, so that call does the file reading and later ones return stored values.
 */
#include "engine/platform/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace ll {

namespace {

std::string ReadFile(const std::filesystem::path& path, size_t cap = 1 << 20) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Files under /proc report a size of 0, so the text is read up to cap and then cut to what
    // arrived instead of asking for the size first.
    std::string text(cap, '\0');
    in.read(text.data(), static_cast<std::streamsize>(cap));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::string Trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

// Value of the first "key : value" line whose key is one of keys, in the order of keys.
std::string Field(std::string_view text, std::initializer_list<std::string_view> keys) {
    // The order of keys outranks the order of lines: a later key is tried only when no line gave
    // the earlier one a value. Keys must match exactly, case included, after trimming, so "model"
    // does not pass for "Model".
    for (std::string_view key : keys) {
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(pos, end - pos);
            const size_t colon = line.find(':');
            if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == key) {
                std::string value = Trim(line.substr(colon + 1));
                // A matching key with an empty value does not end the search.
                if (!value.empty()) return value;
            }
            pos = end + 1;
        }
    }
    return {};
}

// amdgpu and some others publish the card's memory in bytes.
int KernelGraphicsMemoryMB() {
    std::error_code ec;
    // With the error code given, a missing directory yields an empty range and not an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
        const std::string text = ReadFile(entry.path() / "device" / "mem_info_vram_total", 64);
        if (text.empty()) continue;
        const long long bytes = std::atoll(text.c_str());
        // The first entry with a positive figure wins: 8589934592 bytes give 8192 MB.
        if (bytes > 0) return static_cast<int>(bytes / (1024 * 1024));
    }
    return 0;
}

}  // namespace

SystemInfo& SystemInfo::Get() {
    static SystemInfo info;
    return info;
}

std::string SystemInfo::ParseProcessorName(std::string_view cpuinfo) {
    return Field(cpuinfo, {"model name", "Model", "Hardware", "Processor", "cpu model", "cpu"});
}

int SystemInfo::ParseMemTotalMB(std::string_view meminfo) {
    const std::string value = Field(meminfo, {"MemTotal"});
    // atoll stops at the space before the unit and gives 0 for an empty string. 16318480 kB / 1024
    // gives 15936 MB.
    const long long kib = std::atoll(value.c_str());  // "16318480 kB"
    return kib > 0 ? static_cast<int>(kib / 1024) : 0;
}

std::string SystemInfo::ParseOsName(std::string_view osRelease) {
    // PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"
    std::string name;
    std::istringstream in{std::string(osRelease)};
    for (std::string line; std::getline(in, line);) {
        // Matches only at the start of a line. The loop does not stop at a match, so the last such
        // line counts.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        name = line.substr(12);
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'')) name = name.substr(1, name.size() - 2);
    }
    return name;
}

void SystemInfo::Refresh() {
    {
        std::string os = ParseOsName(ReadFile("/etc/os-release"));
        utsname u{};
        // Without a name from the file the kernel's own name stands in, giving for example "Linux
        // (Linux 6.1.0)".
        if (uname(&u) == 0) os = (os.empty() ? std::string(u.sysname) : os) + " (" + u.sysname + " " + u.release + ")";
        os_ = os.empty() ? "Unknown" : os;
    }
    processor_ = ParseProcessorName(ReadFile("/proc/cpuinfo"));
    if (processor_.empty()) {
        utsname u{};
        // Some ARM kernels list no processor name; the machine type, such as "aarch64", is shown
        // then.
        processor_ = uname(&u) == 0 ? u.machine : "Unknown";
    }
    systemMemoryMB_ = ParseMemTotalMB(ReadFile("/proc/meminfo"));
    if (systemMemoryMB_ <= 0) {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
        // Dividing before multiplying keeps the product small enough for a 32-bit long: 4194304
        // pages of 4096 bytes go 4096, 16777216, 16384 MB, where the plain product would be over
        // 17 billion.
        systemMemoryMB_ = pages > 0 && pageSize > 0 ? static_cast<int>(pages / 1024 * pageSize / 1024) : 0;
    }
    // Asked only while nothing is known, so a figure from SetGraphics() survives a later
    // Refresh().
    if (graphicsMemoryMB_ <= 0) graphicsMemoryMB_ = KernelGraphicsMemoryMB();
    // Replaces a language pinned with SetLanguage(), so pin it after any Refresh().
    language_ = DetectSystemLanguage();
}

void SystemInfo::SetGraphics(std::string deviceName, int memoryMB) {
    deviceName = Trim(deviceName);
    // A blank name keeps the earlier one, just as a memory figure of 0 or less does.
    if (!deviceName.empty()) graphicsName_ = std::move(deviceName);
    if (memoryMB > 0) graphicsMemoryMB_ = memoryMB;
    Log::Info("Graphics: " + graphicsName_ + ", " + std::to_string(graphicsMemoryMB_) + " MB");
}

}  // namespace ll
