/*
 * Feeds short made-up texts to the static SystemInfo parsers, then checks the object from Get() on
 * the machine running the test. The parsers return an empty string or 0 when the wanted field is
 * missing, so those cases need no particular hardware. The last test does depend on the machine
 * for its processor and memory, while the graphics values are handed in through SetGraphics.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/system_info.h"

namespace ll {
namespace {

TEST(SystemInfo, ProcessorNameComesFromTheFirstFieldThatNamesIt) {
    struct Case {
        const char* what;
        const char* cpuinfo;
        const char* expected;
    };
    const Case cases[] = {
        {"x86", "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n",
         "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"},
        {"arm board", "processor\t: 0\nBogoMIPS\t: 38.40\n\nHardware\t: Qualcomm Technologies, Inc SM8150\n",
         "Qualcomm Technologies, Inc SM8150"},
        {"empty field skipped", "model name\t:   \nHardware\t: Board X\n", "Board X"},
        {"nothing", "flags: fpu vme\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemInfo::ParseProcessorName(c.cpuinfo), c.expected) << c.what;
}

TEST(SystemInfo, SystemMemoryIsReadInMegabytes) {
    // 16318480 kB / 1024 is 15936.02; the fraction is dropped.
    EXPECT_EQ(SystemInfo::ParseMemTotalMB("MemTotal:       16318480 kB\nMemFree: 100 kB\n"), 15936);
    EXPECT_EQ(SystemInfo::ParseMemTotalMB("MemFree: 100 kB\n"), 0);
    // A value that is not a number gives 0, just as a missing line does.
    EXPECT_EQ(SystemInfo::ParseMemTotalMB("MemTotal: lots\n"), 0);
    EXPECT_EQ(SystemInfo::ParseOsName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(SystemInfo::ParseOsName("PRETTY_NAME=Alpine\n"), "Alpine");
    EXPECT_EQ(SystemInfo::ParseOsName("ID=x\n"), "");
}

TEST(SystemInfo, ThisMachineReportsAProcessorAndMemoryAndTheRendererSetsTheGraphics) {
    SystemInfo& info = SystemInfo::Get();
    EXPECT_FALSE(info.ProcessorName().empty());
    EXPECT_GT(info.SystemMemoryMB(), 0);
    LogCapture log;
    // The outer spaces are trimmed before the name is stored, but those inside it stay.
    info.SetGraphics("  Mesa llvmpipe (LLVM 15.0.6, 256 bits) ", 2048);
    EXPECT_EQ(info.GraphicsDeviceName(), "Mesa llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(info.GraphicsMemoryMB(), 2048);
    info.SetGraphics("", 0);  // the driver did not say: keep what is known
    EXPECT_EQ(info.GraphicsDeviceName(), "Mesa llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(info.GraphicsMemoryMB(), 2048);
}

}  // namespace
}  // namespace ll
