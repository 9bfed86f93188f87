// Batching of drawn objects: items that take the same lights, shading work and mesh share one
// draw, the shadowed spot comes first, batches still run near to far, and see-through items keep
// their order.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/gl/scene_items.h"

namespace ll::gl {
namespace {

class SceneItemsTest : public ::testing::Test {
protected:
    void AddLight(Vec3 pos, float range, bool spot, Vec3 dir = {0, -1, 0}) {
        const int i = block_.count++;
        block_.posRange[i] = Vec4(pos, range);
        block_.colorKind[i] = Vec4(1, 1, 1, spot ? 1.0f : 0.0f);
        block_.dirCos[i] = Vec4(dir, std::cos(0.6f));
        block_.cosInner[i] = std::cos(0.3f);
    }
    // A unit box at `pos`, `distance` from the camera.
    void AddBox(Vec3 pos, float distance, const MeshRenderer* r = nullptr) {
        AddDrawItems(r ? *r : box_, glm::translate(Mat4(1.0f), pos), 0.87f, items_);
        items_.back().distance = distance;
    }
    int BatchOf(const std::vector<DrawBatch>& batches, Vec3 centre) const {
        for (size_t b = 0; b < batches.size(); ++b)
            for (int i = batches[b].first; i < batches[b].first + batches[b].count; ++i)
                if (glm::distance(items_[i].centre, centre) < 1e-4f) return static_cast<int>(b);
        return -1;
    }

    LightBlock block_{};
    MeshRenderer box_{MeshKind::Box, {1, 1, 1, 1}};
    std::vector<DrawItem> items_;
    std::vector<DrawBatch> batches_;
};

TEST_F(SceneItemsTest, ItemsUnderTheSameLampsShareOneBatchNearToFar) {
    AddLight({0, 3, 0}, 6, false);   // lamp A over the left group
    AddLight({20, 3, 0}, 6, false);  // lamp B over the right group
    AddBox({1, 0, 0}, 5);
    AddBox({20, 0, 1}, 2);
    AddBox({-1, 0, 0}, 3);
    AddBox({21, 0, 0}, 8);
    AddBox({50, 0, 0}, 1);  // no lamp reaches it
    BuildBatches(items_, block_, false, batches_);

    ASSERT_EQ(batches_.size(), 3u);
    int drawn = 0;
    for (const DrawBatch& b : batches_) {
        drawn += b.count;
        // Within a batch: one set of lights, nearest first.
        for (int i = b.first + 1; i < b.first + b.count; ++i) {
            EXPECT_EQ(items_[i].key, items_[b.first].key);
            EXPECT_LE(items_[i - 1].distance, items_[i].distance);
        }
    }
    EXPECT_EQ(drawn, 5);
    EXPECT_EQ(BatchOf(batches_, {1, 0, 0}), BatchOf(batches_, {-1, 0, 0}));
    EXPECT_EQ(BatchOf(batches_, {20, 0, 1}), BatchOf(batches_, {21, 0, 0}));
    EXPECT_NE(BatchOf(batches_, {1, 0, 0}), BatchOf(batches_, {20, 0, 1}));
    // Batches by their nearest item: the unlit box (1), lamp B's (2), lamp A's (3).
    EXPECT_EQ(BatchOf(batches_, {50, 0, 0}), 0);
    EXPECT_EQ(BatchOf(batches_, {20, 0, 1}), 1);
    EXPECT_EQ(items_[batches_[0].first].lights.pointCount + items_[batches_[0].first].lights.spotCount, 0);
}

TEST_F(SceneItemsTest, ItemsThatNeedDifferentShadingWorkNeverShareABatch) {
    AddLight({0, 3, 0}, 8, false);
    // Under one lamp: two matte boxes, one with dirt, one glossy, one with everything.
    const uint8_t shadings[] = {0, 0, kShadeGrime, kShadeShine, kShadeAll};
    for (int i = 0; i < 5; ++i) {
        AddBox({i * 0.5f, 0, 0}, 1.0f + i);
        items_.back().shading = shadings[i];
    }
    BuildBatches(items_, block_, false, batches_);

    ASSERT_EQ(batches_.size(), 4u);
    for (const DrawBatch& b : batches_)
        for (int i = b.first + 1; i < b.first + b.count; ++i) EXPECT_EQ(items_[i].shading, items_[b.first].shading);
    EXPECT_EQ(BatchOf(batches_, {0, 0, 0}), BatchOf(batches_, {0.5f, 0, 0}));
    // The lights are the same for all: only the shading bits tell the batches apart.
    for (const DrawItem& item : items_) EXPECT_EQ(item.lights.pointCount, 1);
}

TEST_F(SceneItemsTest, TheShadowedSpotComesFirstOnlyForReceivers) {
    AddLight({0, 3, 0}, 8, false);
    AddLight({0.5f, 3, 0}, 8, true);  // a plain spot
    AddLight({0, 3, 0.5f}, 8, true);  // the flashlight
    block_.shadowed = 2;
    MeshRenderer noShadows{MeshKind::Box, {1, 1, 1, 1}};
    noShadows.receiveShadows = false;
    AddBox({0, 0, 0}, 1);
    AddBox({0, 0, 0.2f}, 2, &noShadows);

    const LightSet receiver = SelectLights(items_[0], block_);
    EXPECT_TRUE(receiver.shadowed);
    ASSERT_EQ(receiver.spotCount, 2);
    EXPECT_EQ(receiver.spots[0], 2);
    EXPECT_EQ(receiver.spots[1], 1);
    EXPECT_EQ(receiver.pointCount, 1);

    const LightSet other = SelectLights(items_[1], block_);
    EXPECT_FALSE(other.shadowed);
    ASSERT_EQ(other.spotCount, 2);
    EXPECT_EQ(other.spots[0], 1);
    // The same lamps but a different shadow: they must not share a draw.
    BuildBatches(items_, block_, false, batches_);
    EXPECT_EQ(batches_.size(), 2u);
}

TEST_F(SceneItemsTest, ABigFloorUnderManyLampsKeepsTheNearestEight) {
    for (int i = 0; i < 12; ++i) AddLight({static_cast<float>(i) * 0.04f, 0.4f, 0}, 5, false);
    AddBox({0, 0, 0}, 1);
    const LightSet set = SelectLights(items_[0], block_);
    ASSERT_EQ(set.pointCount, kLightsPerObject);
    // They all reach into the box, so the block's order (nearest the camera first) decides.
    for (int i = 0; i < kLightsPerObject; ++i) EXPECT_EQ(set.points[i], i);
}

TEST_F(SceneItemsTest, SeeThroughItemsOnlyMergeWithMatchingNeighbours) {
    AddLight({0, 3, 0}, 6, false);
    AddBox({0, 0, 0}, 9);
    AddBox({0.5f, 0, 0}, 8);
    AddBox({40, 0, 0}, 7);  // unlit, between the two lit pairs
    AddBox({1, 0, 0}, 6);
    BuildBatches(items_, block_, true, batches_);
    ASSERT_EQ(batches_.size(), 3u);
    EXPECT_EQ(batches_[0].first, 0);
    EXPECT_EQ(batches_[0].count, 2);
    EXPECT_EQ(batches_[1].count, 1);
    EXPECT_EQ(batches_[2].first, 3);
    // Far to near as given.
    for (size_t i = 1; i < items_.size(); ++i) EXPECT_GT(items_[i - 1].distance, items_[i].distance);
}

TEST_F(SceneItemsTest, LongThinSlabsAreCutIntoTilesThatCoverThem) {
    const Mat4 floor = glm::scale(Mat4(1.0f), Vec3(9, 0.1f, 4));
    AddDrawItems(box_, floor, 0.87f, items_);
    ASSERT_EQ(items_.size(), 5u * 2u);  // ceil(9/2 - 0.25) by ceil(4/2 - 0.25)
    Vec3 lo(1e9f), hi(-1e9f);
    for (const DrawItem& it : items_) {
        lo = glm::min(lo, it.centre - it.extent);
        hi = glm::max(hi, it.centre + it.extent);
    }
    EXPECT_NEAR(lo.x, -4.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 4.5f, 1e-4f);
    EXPECT_NEAR(lo.z, -2.0f, 1e-4f);
    EXPECT_NEAR(hi.z, 2.0f, 1e-4f);
    // A thick box stays whole.
    items_.clear();
    AddDrawItems(box_, glm::scale(Mat4(1.0f), Vec3(9, 1, 4)), 0.87f, items_);
    EXPECT_EQ(items_.size(), 1u);
}

TEST_F(SceneItemsTest, BuiltMeshesBatchByTheirSlotAndAreNeverCutIntoTiles) {
    AddLight({0, 3, 0}, 10, false);
    // Two built meshes under one lamp, each twice, and a long thin built slab.
    for (int slot : {kPrimitiveSlots, kPrimitiveSlots + 1, kPrimitiveSlots, kPrimitiveSlots + 1}) {
        AddDrawItems(box_, glm::translate(Mat4(1.0f), Vec3(float(slot), 0, 0)), 0.5f, items_, slot);
        items_.back().distance = float(items_.size());
    }
    AddDrawItems(box_, glm::scale(Mat4(1.0f), Vec3(9, 0.1f, 4)), 0.5f, items_, kPrimitiveSlots + 2);
    EXPECT_EQ(items_.size(), 5u);
    BuildBatches(items_, block_, false, batches_);
    ASSERT_EQ(batches_.size(), 3u);
    for (const DrawBatch& b : batches_)
        for (int i = b.first; i < b.first + b.count; ++i) EXPECT_EQ(items_[i].mesh, b.mesh);
    EXPECT_EQ(batches_[0].count + batches_[1].count + batches_[2].count, 5);
}

TEST_F(SceneItemsTest, OnlySmallSpheresTakeTheSmallSphere) {
    const MeshRenderer sphere{MeshKind::Sphere, {1, 1, 1, 1}};
    const struct {
        const MeshRenderer* renderer;
        float scale;  // of the unit-diameter mesh
        int slot;
    } cases[] = {
        {&sphere, 0.01f, kSmallSphereSlot},                                   // a fly
        {&sphere, 1.9f * kSmallSphereRadius, kSmallSphereSlot},               // just small enough
        {&sphere, 0.1f, static_cast<int>(MeshKind::Sphere)},                  // a bulb
        {&box_, 0.01f, static_cast<int>(MeshKind::Box)},                      // small, but no sphere
    };
    for (const auto& c : cases) {
        items_.clear();
        AddDrawItems(*c.renderer, glm::scale(Mat4(1.0f), Vec3(c.scale)), 0.5f, items_);
        ASSERT_EQ(items_.size(), 1u);
        EXPECT_EQ(items_[0].mesh, c.slot) << "scale " << c.scale;
    }
}

TEST(ShadowMapSizeTest, FollowsTheQualityAndTheFrameHeight) {
    const struct {
        ShadowQuality quality;
        int height, size;
    } cases[] = {
        {ShadowQuality::Off, 1080, 0},      {ShadowQuality::Low, 1080, 512},   {ShadowQuality::Medium, 1080, 768},
        {ShadowQuality::High, 1080, 1024},  {ShadowQuality::High, 720, 704},   {ShadowQuality::Medium, 720, 512},
        {ShadowQuality::High, 2160, 2048},  {ShadowQuality::High, 8640, 2048}, {ShadowQuality::Low, 90, 256},
        {ShadowQuality::High, 0, 256},      {ShadowQuality::High, -5, 256},    {ShadowQuality::VeryHigh, 1080, 1536},
        {ShadowQuality::VeryHigh, 720, 1024}, {ShadowQuality::VeryHigh, 2160, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(ShadowMapSize(c.quality, c.height), c.size);
    }
}

}  // namespace
}  // namespace ll::gl
