#pragma once
// What the settings page shows about the device: processor, system memory, graphics chip and
// graphics memory, the operating system, and the system language. The processor and memory are read from the system
// once; the graphics values come from the renderer (GL strings) through SetGraphics, with the
// kernel's figure for graphics memory as a fallback where the driver publishes one.
#include <string>
#include <string_view>

#include "engine/platform/locale.h"

namespace ll {

class SystemInfo {
public:
    static SystemInfo& Get();

    const std::string& ProcessorName() const { return processor_; }
    int SystemMemoryMB() const { return systemMemoryMB_; }
    const std::string& GraphicsDeviceName() const { return graphicsName_; }
    // 0 when neither the renderer nor the kernel says.
    int GraphicsMemoryMB() const { return graphicsMemoryMB_; }
    SystemLanguage Language() const { return language_; }
    // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0)".
    const std::string& OperatingSystem() const { return os_; }

    // The renderer calls this once its context exists; memoryMB <= 0 keeps what is known.
    void SetGraphics(std::string deviceName, int memoryMB);
    // Tests and the headless runner pin the language.
    void SetLanguage(SystemLanguage language) { language_ = language; }
    // Reads everything from the system again.
    void Refresh();

    // Parsers for the system's text files (exposed for tests).
    static std::string ParseProcessorName(std::string_view cpuinfo);
    static int ParseMemTotalMB(std::string_view meminfo);
    static std::string ParseOsName(std::string_view osRelease);

private:
    SystemInfo() { Refresh(); }
    std::string processor_;
    std::string os_ = "Unknown";
    int systemMemoryMB_ = 0;
    std::string graphicsName_ = "Unknown";
    int graphicsMemoryMB_ = 0;
    SystemLanguage language_ = SystemLanguage::Unknown;
};

}  // namespace ll
