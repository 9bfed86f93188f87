// The disk cache of built meshes and surface images: a file is read back only when it is whole and
// made by this build in this format; anything else (damaged, cut short, of another version, not a
// cache file at all) is logged and built again, and the rebuilt file is good for the next run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <cstring>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/build_cache.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_shapes.h"

namespace ll {
namespace {
namespace fs = std::filesystem;

class BuildCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ll-cache-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        setenv("LOWLIGHT_CACHE_DIR", dir_.c_str(), 1);
        MeshCache::Clear();
    }
    void TearDown() override {
        unsetenv("LOWLIGHT_CACHE_DIR");
        fs::remove_all(dir_);
    }
    // The only mesh file in the folder.
    fs::path OnlyFile() const {
        fs::path found;
        for (const auto& e : fs::directory_iterator(dir_)) found = e.path();
        return found;
    }
    static void Damage(const fs::path& file, const std::string& how) {
        const auto size = fs::file_size(file);
        if (how == "flip a byte") {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(static_cast<std::streamoff>(size / 2));
            char c = 0;
            f.read(&c, 1);
            c = static_cast<char>(c ^ 0x40);
            f.seekp(static_cast<std::streamoff>(size / 2));
            f.write(&c, 1);
        } else if (how == "cut short") {
            fs::resize_file(file, size - 100);
        } else if (how == "not a cache file") {
            std::ofstream(file, std::ios::trunc) << "hello, this is not a mesh";
        } else if (how == "empty") {
            std::ofstream(file, std::ios::trunc);
        }
    }
    fs::path dir_;
};

// Slow enough (over a millisecond) to be worth keeping on disk.
MeshData SlowBox(int& builds) {
    ++builds;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return BuildRoundedBox({0.4f, 0.3f, 0.2f}, 0.03f, 3);
}

TEST_F(BuildCacheTest, AMeshSlowToBuildIsReadBackByTheNextRunAsItWasBuilt) {
    int builds = 0;
    const MeshHandle first = MeshCache::Get("test box", [&] { return SlowBox(builds); });
    ASSERT_EQ(builds, 1);
    ASSERT_FALSE(OnlyFile().empty());
    MeshCache::Clear();  // as a new run would start
    const MeshHandle again = MeshCache::Get("test box", [&] { return SlowBox(builds); });
    EXPECT_EQ(builds, 1);  // read, not built
    ASSERT_EQ(again->Data().vertices.size(), first->Data().vertices.size());
    EXPECT_EQ(std::memcmp(again->Data().vertices.data(), first->Data().vertices.data(),
                          first->Data().vertices.size() * sizeof(MeshVertex)),
              0);
    EXPECT_EQ(again->Data().indices, first->Data().indices);
    EXPECT_EQ(again->Radius(), first->Radius());
    EXPECT_EQ(again->BoundsMax(), first->BoundsMax());
    // Another key is another mesh, never this one's file.
    MeshCache::Get("test box 2", [&] { return SlowBox(builds); });
    EXPECT_EQ(builds, 2);
}

TEST_F(BuildCacheTest, ADamagedMeshFileIsLoggedAndBuiltAgain) {
    for (const char* how : {"flip a byte", "cut short", "not a cache file", "empty"}) {
        SCOPED_TRACE(how);
        fs::remove_all(dir_);
        MeshCache::Clear();
        int builds = 0;
        const MeshHandle built = MeshCache::Get("damaged box", [&] { return SlowBox(builds); });
        const fs::path file = OnlyFile();
        Damage(file, how);
        MeshCache::Clear();
        LogCapture log;
        const MeshHandle rebuilt = MeshCache::Get("damaged box", [&] { return SlowBox(builds); });
        EXPECT_EQ(builds, 2);
        EXPECT_TRUE(log.Contains("built again")) << how;
        EXPECT_EQ(rebuilt->Data().indices, built->Data().indices);
        // The file written in its place is good again.
        MeshCache::Clear();
        MeshCache::Get("damaged box", [&] { return SlowBox(builds); });
        EXPECT_EQ(builds, 2);
    }
}

TEST_F(BuildCacheTest, AFileOfAnotherVersionOrFromOtherInputsIsStale) {
    const std::vector<uint8_t> payload = {1, 2, 3, 4, 5};
    ASSERT_TRUE(WriteCacheFile({"thing.bin", 3, 77}, payload));
    EXPECT_EQ(ReadCacheFile({"thing.bin", 3, 77}), payload);
    const struct {
        CacheFileId id;
        const char* logged;
    } stale[] = {{{"thing.bin", 4, 77}, "another version"}, {{"thing.bin", 3, 78}, "another build"}};
    for (const auto& c : stale) {
        LogCapture log;
        EXPECT_FALSE(ReadCacheFile(c.id).has_value()) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    // Nothing there is simply missing: built without a word.
    LogCapture log;
    EXPECT_FALSE(ReadCacheFile({"missing.bin", 3, 77}).has_value());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace ll
