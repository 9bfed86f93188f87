// The GL renderer drawing small scenes offscreen (EGL, no display), checked by their pixels.
// Skipped with a message where no GL context can be had.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/environment_volume.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/render/post_volume.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/ui_pass.h"
#include "tests/engine/render/alloc_counter.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

constexpr int kWidth = 160, kHeight = 120;

struct Rgb {
    float r, g, b;
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

class GLRendererTest : public test::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        LogCapture quiet;
        window_ = Window::Open({.width = kWidth, .height = kHeight, .vsync = false, .hidden = true});
        if (!window_) GTEST_SKIP() << "No GL context can be created here (offscreen EGL failed); renderer tests skipped";
        renderer_ = GLRenderer::Create();
        ASSERT_NE(renderer_, nullptr);
        Screen().width = kWidth;
        Screen().height = kHeight;
        Screen().shadows = ShadowQuality::High;
        Screen().textureLimit = 0;
        Screen().brightness = 1;
        Screen().antiAliasing = AntiAliasing::TAA;
        Screen().renderScale = 1;
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    // A grey floor, walls around, a camera at eye height looking down the room (+Z), no lights yet.
    Camera& Room(float ambient = 0.0f) {
        Object& floor = scene().Create("Floor");
        floor.SetPosition({0, -0.05f, 5});
        floor.SetLocalScale({10, 0.1f, 10});
        floor.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.7f, 0.7f, 0.7f, 1});
        Object& back = scene().Create("Back");
        back.SetPosition({0, 2, 8});
        back.SetLocalScale({10, 4, 0.2f});
        back.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.7f, 0.7f, 0.7f, 1});
        Object& eye = scene().Create("Eye");
        eye.SetPosition({0, 1.6f, 0});
        eye.SetRotation(EulerDeg(20, 0, 0));  // looking a little down
        Camera& cam = eye.AddComponent<Camera>();
        Object& env = scene().Create("Environment");
        Environment& e = env.AddComponent<EnvironmentVolume>().environment;
        e.ambient = {ambient, ambient, ambient, 1};
        e.fog = false;
        return cam;
    }
    Light& Spot(Vec3 at, Vec3 target, float intensity = 4) {
        Object& o = scene().Create("Spot");
        o.SetPosition(at);
        o.SetRotation(LookRotation(target - at));
        Light& l = o.AddComponent<Light>(LightKind::Spot, Color{1, 1, 1, 1}, intensity, 12.0f);
        l.spotAngle = 40;
        l.innerSpotAngle = 30;
        return l;
    }
    // A camera a hundred metres under the room that draws only layer 30, into the 64x64 picture `name`.
    Camera& PictureCamera(const char* name) {
        Object& eye = scene().Create("Picture Eye");
        eye.SetPosition({0, -100, -1.5f});
        Camera& shot = eye.AddComponent<Camera>();
        shot.cullingMask = LayerBit(30);
        shot.targetPicture = name;
        shot.targetWidth = shot.targetHeight = 64;
        return shot;
    }
    // A 600-pixel square on the HUD showing the picture `sprite`, at `anchor` of the screen.
    void ShowPicture(Object& hud, const char* name, const char* sprite, Vec2 anchor) {
        Object& o = scene().Create(name, &hud);
        o.AddComponent<RectTransform>().Place(anchor, {600, 600}, {0, 0});
        o.AddComponent<Image>().sprite = sprite;
    }
    void Draw() {
        renderer_->RenderFrame(scene());
        ASSERT_TRUE(renderer_->ReadFrame(pixels_, w_, h_));
    }
    // Mean colour of a box of pixels, x and y as fractions of the frame from the top left.
    Rgb At(float fx, float fy, int half = 3) const {
        const int cx = static_cast<int>(fx * w_), cy = static_cast<int>(fy * h_);
        Rgb sum{0, 0, 0};
        int n = 0;
        for (int y = std::max(0, cy - half); y <= std::min(h_ - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(w_ - 1, cx + half); ++x, ++n) {
                const uint8_t* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
                sum.r += p[0] / 255.0f, sum.g += p[1] / 255.0f, sum.b += p[2] / 255.0f;
            }
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    float FrameDifference(const std::vector<uint8_t>& other) const {
        double d = 0;
        for (size_t i = 0; i < pixels_.size(); i += 4)
            for (int c = 0; c < 3; ++c) d += std::abs(int(pixels_[i + c]) - int(other[i + c]));
        return static_cast<float>(d / (pixels_.size() / 4 * 3));
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<GLRenderer> renderer_;
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

TEST_F(GLRendererTest, TheLitPoolIsBrighterThanTheDarkCorner) {
    Room(0.01f);
    Spot({0, 3, 3}, {0, 0, 4});  // straight down onto the floor ahead
    Draw();
    if (std::getenv("LOWLIGHT_SHOTS")) renderer_->CaptureScreenshot("/tmp/gl_lit_pool.png");
    ASSERT_EQ(w_, kWidth);
    ASSERT_EQ(h_, kHeight);
    const Rgb lit = At(0.5f, 0.55f), corner = At(0.03f, 0.97f, 2);
    EXPECT_GT(lit.Luma(), 0.3f);
    EXPECT_LT(corner.Luma(), 0.1f);
    EXPECT_GT(lit.Luma(), corner.Luma() * 4);
}

TEST_F(GLRendererTest, ALowerRenderScaleKeepsTheFrameSizeAndThePicture) {
    Room(0.01f);
    Spot({0, 3, 3}, {0, 0, 4});
    for (float scale : {0.5f, 0.25f, 0.0f}) {  // 0 is clamped to the smallest scale
        SCOPED_TRACE(scale);
        renderer_->SetRenderScale(scale);
        Draw();
        EXPECT_EQ(w_, kWidth);
        EXPECT_EQ(h_, kHeight);
        EXPECT_GT(At(0.5f, 0.55f).Luma(), At(0.03f, 0.97f, 2).Luma() * 4);
    }
    EXPECT_FLOAT_EQ(renderer_->RenderScale(), 0.25f);
    renderer_->SetRenderScale(1);
}

// A driver that refuses big targets (little memory left) gets a smaller 3D frame, the screen
// keeping its size; one that refuses even the smallest stops the drawing, never draws on.
TEST_F(GLRendererTest, ATargetTheDriverRefusesFallsBackSmallerOrStops) {
    Camera& cam = Room(0.3f);
    (void)cam;
    Spot({0, 3, 4}, {0, 0, 5});
    {
        LogCapture log;
        gl::SetTargetPixelLimit(kWidth * kHeight / 3);  // the full-size frame is refused
        Draw();
        gl::SetTargetPixelLimit(0);
        EXPECT_FALSE(renderer_->Failed());
        EXPECT_EQ(renderer_->FallbackScale(), 0.5f);
        EXPECT_EQ(w_, kWidth);
        EXPECT_EQ(h_, kHeight);
        EXPECT_GT(At(0.5f, 0.7f).Luma(), 0.05f) << "the smaller frame is still drawn and shown";
        EXPECT_TRUE(log.Contains("smaller size"));
    }
    {
        LogCapture log;
        gl::SetTargetPixelLimit(1);  // nothing at all
        Screen().width = kWidth - 2;  // a new size: the targets are made again
        renderer_->RenderFrame(scene());
        gl::SetTargetPixelLimit(0);
        Screen().width = kWidth;
        EXPECT_TRUE(renderer_->Failed());
        EXPECT_TRUE(log.Contains("nothing more is drawn"));
        renderer_->RenderFrame(scene());  // stays stopped, without touching the driver
        EXPECT_TRUE(renderer_->Failed());
    }
}

TEST_F(GLRendererTest, ThePlayersQualitySettingsDriveTheFrame) {
    Room(0.05f);
    Spot({0, 3, 3}, {0, 0, 4});
    Object& crate = scene().Create("Crate");  // hard edges for the edge filter
    crate.SetPosition({0.4f, 0.5f, 3.5f});
    crate.SetRotation(EulerDeg(0, 30, 0));
    crate.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.9f, 0.9f, 0.9f, 1});
    PostSettings& post = scene().Create("Post").AddComponent<PostVolume>().settings;
    post = {};
    post.bloom = post.chromaticAberration = post.filmNoise = post.vignette = false;
    struct QualityCase {
        const char* name;
        AntiAliasing playerMode;
        float playerScale;
        AntiAliasing expectedMode;  // what the same frame looks like without the player's cap
        float expectedScale;
    };
    const QualityCase cases[] = {
        {"anti-aliasing off", AntiAliasing::None, 1, AntiAliasing::None, 1},
        {"FXAA under a TAA volume", AntiAliasing::FXAA, 1, AntiAliasing::FXAA, 1},
        {"half render scale", AntiAliasing::TAA, 0.5f, AntiAliasing::TAA, 0.5f},
        {"render scale 0 is the smallest", AntiAliasing::TAA, 0, AntiAliasing::TAA, 0.25f},
        {"render scale above 1 is full size", AntiAliasing::TAA, 7, AntiAliasing::TAA, 1},
        {"a broken render scale is full size", AntiAliasing::TAA, std::nanf(""), AntiAliasing::TAA, 1},
    };
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.name);
        post.antiAliasing = c.expectedMode;
        renderer_->SetRenderScale(c.expectedScale);
        Draw();
        const std::vector<uint8_t> expected = pixels_;
        post.antiAliasing = AntiAliasing::TAA;
        renderer_->SetRenderScale(1);
        Screen().antiAliasing = c.playerMode;
        Screen().renderScale = c.playerScale;
        Draw();
        EXPECT_LT(FrameDifference(expected), 1e-4f);
        Screen().antiAliasing = AntiAliasing::TAA;
        Screen().renderScale = 1;
    }
    // The cap is not a no-op: the edge filter does change the frame.
    post.antiAliasing = AntiAliasing::None;
    Draw();
    const std::vector<uint8_t> unfiltered = pixels_;
    post.antiAliasing = AntiAliasing::TAA;
    Draw();
    EXPECT_GT(FrameDifference(unfiltered), 0.01f);
}

TEST_F(GLRendererTest, TheFrameFillsTheDrawableThroughSizeAndModeChanges) {
    // A red clear colour: every corner of a frame that fills its surface is red; a frame drawn for
    // the wrong size leaves a corner black (or reads past the surface).
    Camera& cam = scene().Create("Eye").AddComponent<Camera>();
    cam.clearColor = {1, 0, 0, 1};
    InputActions input;
    struct SizeStep {
        const char* name;
        WindowMode mode;
        Resolution requested;
    };
    const SizeStep steps[] = {
        {"as opened", WindowMode::Windowed, {kWidth, kHeight, 60}},
        {"a larger window", WindowMode::Windowed, {240, 180, 60}},
        {"full screen", WindowMode::FullScreenDesktop, {240, 180, 60}},
        {"windowed again at a smaller size", WindowMode::Windowed, {128, 96, 60}},
    };
    for (const SizeStep& step : steps) {
        SCOPED_TRACE(step.name);
        Screen().mode = step.mode;
        Screen().requested = step.requested;
        window_->PollInput(input);
        Draw();
        int surfaceW = 0, surfaceH = 0;
        ASSERT_TRUE(window_->Context().SurfaceSize(surfaceW, surfaceH));
        EXPECT_EQ(w_, surfaceW);
        EXPECT_EQ(h_, surfaceH);
        if (step.mode == WindowMode::Windowed) {
            EXPECT_EQ(w_, step.requested.width);
            EXPECT_EQ(h_, step.requested.height);
        }
        for (auto [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}}) {
            const Rgb c = At(std::min(fx, 0.999f), std::min(fy, 0.999f), 1);
            EXPECT_GT(c.r, c.g + 0.2f) << "at " << fx << "," << fy;
        }
    }
    Screen().mode = WindowMode::Windowed;
}

TEST_F(GLRendererTest, OutsideFacesAreDrawnAndInsideFacesCulled) {
    // A red box in front of the camera shows; the camera inside a second box still sees out.
    Camera& cam = Room(0.6f);
    cam.Obj().SetRotation(kIdentity);
    Object& box = scene().Create("Red");
    box.SetPosition({0, 1.6f, 3});
    box.AddComponent<MeshRenderer>(MeshKind::Box, Color{1, 0, 0, 1});
    Object& shell = scene().Create("Shell");
    shell.SetPosition({0, 1.6f, 0});
    shell.AddComponent<MeshRenderer>(MeshKind::Box, Color{0, 0, 1, 1});
    Draw();
    const Rgb centre = At(0.5f, 0.5f);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_LT(centre.b, 0.1f);
}

TEST_F(GLRendererTest, ThingsBehindAWallAreNotDrawnAndTheDoorwayStillShows) {
    // A wall across the room with a doorway; a room's worth of boxes behind the solid parts, and
    // a green box seen through the doorway. Culling them must not change a pixel.
    Camera& cam = Room(0.5f);
    cam.Obj().SetRotation(kIdentity);
    auto box = [&](const char* name, Vec3 at, Vec3 size, Color c) {
        Object& o = scene().Create(name);
        o.SetPosition(at);
        o.SetLocalScale(size);
        o.AddComponent<MeshRenderer>(MeshKind::Box, c);
    };
    const Color grey{0.6f, 0.6f, 0.6f, 1};
    box("WallLeft", {-2.75f, 2, 5}, {4.5f, 4, 0.2f}, grey);
    box("WallRight", {2.75f, 2, 5}, {4.5f, 4, 0.2f}, grey);
    box("Lintel", {0, 3.1f, 5}, {1, 1.8f, 0.2f}, grey);
    for (int i = 0; i < 4; ++i) {
        box("HiddenLeft", {-3.5f + i * 0.4f, 1.0f, 6.5f}, {0.3f, 0.3f, 0.3f}, Color{1, 0, 0, 1});
        box("HiddenRight", {2.3f + i * 0.4f, 1.6f, 7.0f}, {0.3f, 0.3f, 0.3f}, Color{1, 0, 0, 1});
    }
    box("ThroughTheDoor", {0, 1.2f, 7}, {0.4f, 0.4f, 0.4f}, Color{0, 1, 0, 1});

    renderer_->SetOcclusionCulling(false);
    Draw();
    const std::vector<uint8_t> unculled = pixels_;
    const RenderStats all = renderer_->Stats();
    renderer_->SetOcclusionCulling(true);
    Draw();
    const RenderStats culled = renderer_->Stats();
    // The eight boxes, and the floor's tiles and the back wall behind the wall too.
    EXPECT_GE(all.objectsDrawn - culled.objectsDrawn, 8);
    EXPECT_EQ(culled.objectsCulled - all.objectsCulled, all.objectsDrawn - culled.objectsDrawn);
    EXPECT_EQ(FrameDifference(unculled), 0.0f);
    const Rgb door = At(0.5f, 0.55f, 1);
    EXPECT_GT(door.g, 0.3f);
    EXPECT_LT(door.r, 0.1f);
}

TEST_F(GLRendererTest, AnOccluderCastsTheFlashlightsShadow) {
    Room(0.0f);
    Light& spot = Spot({0, 3, 3}, {0, 0, 4});
    spot.shadows = true;
    Object& blocker = scene().Create("Blocker");
    blocker.SetPosition({0, 1.5f, 3.8f});
    blocker.SetLocalScale({0.6f, 0.05f, 0.6f});
    auto& r = blocker.AddComponent<MeshRenderer>(MeshKind::Box, Color{0, 0, 0, 1});
    // Compare the floor below the blocker with and without shadows (the blocker hides it from the eye less
    // than from the light, which is straight above).
    Draw();
    const std::vector<uint8_t> shadowed = pixels_;
    spot.shadows = false;
    Draw();
    const std::vector<uint8_t> unshadowed = pixels_;
    EXPECT_GT(FrameDifference(shadowed), 0.5f);
    double darker = 0;
    for (size_t i = 0; i < shadowed.size(); i += 4) darker += std::max(0, int(unshadowed[i]) - int(shadowed[i]));
    EXPECT_GT(darker, 100 * 255.0);  // a patch of floor lost its light
    (void)r;
    // Shadow quality Off: no shadow map at all.
    spot.shadows = true;
    Screen().shadows = ShadowQuality::Off;
    Draw();
    EXPECT_LT(FrameDifference(unshadowed), 0.01f);
    EXPECT_EQ(renderer_->Stats().shadowCasters, 0);
}

TEST_F(GLRendererTest, BuiltMeshesAreDrawnSharedAndCastTheFlashlightsShadow) {
    Room(0.0f);
    Light& spot = Spot({0, 3, 3}, {0, 0, 4});
    spot.shadows = true;
    // One handle, two renderers: one draw between them, and the shadow of each on the floor.
    const MeshHandle ball = MakeMesh(BuildPrimitiveMesh(MeshKind::Sphere));
    for (float x : {-0.35f, 0.35f}) {
        Object& o = scene().Create("Ball");
        o.SetPosition({x, 1.2f, 3.8f});
        o.SetLocalScale(Vec3(0.5f));
        o.AddComponent<MeshRenderer>(ball, Color{1, 0, 0, 1});
    }
    Draw();
    const RenderStats withBalls = renderer_->Stats();
    const std::vector<uint8_t> shadowed = pixels_;
    spot.shadows = false;
    Draw();
    double darker = 0;
    for (size_t i = 0; i < shadowed.size(); i += 4) darker += std::max(0, int(pixels_[i + 1]) - int(shadowed[i + 1]));
    EXPECT_GT(darker, 50 * 255.0);  // green: only the grey floor has it, so this is the floor's shadow
    // Both balls show, red.
    spot.shadows = true;
    Draw();
    int red = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) red += pixels_[i] > 2 * pixels_[i + 1] + 20 ? 1 : 0;
    EXPECT_GT(red, 100);
    for (Object* o : scene().Roots())
        if (o->Name() == "Ball") o->SetActive(false);
    Draw();
    EXPECT_EQ(renderer_->Stats().drawCalls, withBalls.drawCalls - 2);  // one scene draw and one shadow draw fewer
    EXPECT_EQ(renderer_->Stats().shadowCasters, withBalls.shadowCasters - 2);
}

TEST_F(GLRendererTest, FogFadesFarThingsToTheFogColour) {
    Room(0.8f);
    Object& env = *scene().Find("Environment");
    Environment& e = env.Get<EnvironmentVolume>()->environment;
    e.fog = true;
    e.fogColor = {0, 0.5f, 0, 1};
    e.fogStart = 0;
    e.fogEnd = 4;  // the back wall at 8 m is lost in it
    Draw();
    const Rgb wall = At(0.5f, 0.1f);
    EXPECT_GT(wall.g, 0.5f);
    EXPECT_LT(wall.r, 0.1f);
}

TEST_F(GLRendererTest, EachEffectChangesThePicture) {
    Room(0.05f);
    Spot({0, 3, 3}, {0, 0, 4}, 8);
    Object& lamp = scene().Create("Lamp");
    lamp.SetPosition({1.5f, 1.0f, 4});
    lamp.SetLocalScale({0.3f, 0.3f, 0.3f});
    auto& bulb = lamp.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{1, 1, 1, 1});
    bulb.emission = {1, 0.9f, 0.7f, 1};
    bulb.emissionStrength = 6;
    Object& red = scene().Create("Red");  // colour edges for the bleed to smear
    red.SetPosition({-0.8f, 0.5f, 3.5f});
    red.AddComponent<MeshRenderer>(MeshKind::Box, Color{1, 0, 0, 1});
    PostSettings& s = scene().Create("Post").AddComponent<PostVolume>().settings;
    const PostSettings none = [] {
        PostSettings p;
        p.bloom = p.chromaticAberration = p.filmNoise = p.vignette = false;
        p.antiAliasing = AntiAliasing::None;
        return p;
    }();
    s = none;
    Draw();
    const std::vector<uint8_t> plain = pixels_;
    struct EffectCase {
        const char* name;
        void (*apply)(PostSettings&);
    };
    const EffectCase cases[] = {
        {"bloom", [](PostSettings& p) { p.bloom = true, p.bloomIntensity = 1; }},
        {"chromatic aberration", [](PostSettings& p) { p.chromaticAberration = true, p.chromaticIntensity = 1; }},
        {"lens distortion", [](PostSettings& p) { p.lensDistortion = true, p.lensDistortionIntensity = 0.8f; }},
        {"depth of field", [](PostSettings& p) { p.depthOfField = true, p.focusDistance = 0.5f, p.aperture = 1; }},
        {"film noise", [](PostSettings& p) { p.filmNoise = true, p.filmNoiseIntensity = 1; }},
        {"vignette", [](PostSettings& p) { p.vignette = true, p.vignetteIntensity = 1; }},
        {"FXAA", [](PostSettings& p) { p.antiAliasing = AntiAliasing::FXAA; }},
        {"SMAA", [](PostSettings& p) { p.antiAliasing = AntiAliasing::SMAA; }},
        {"jitter", [](PostSettings& p) { p.jitter = true, p.jitterIntensity = 1; }},
        {"colour bleed", [](PostSettings& p) { p.colourBleed = true, p.bleedIntensity = 1; }},
        {"tint", [](PostSettings& p) { p.tint = {1, 0, 0, 0.5f}; }},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        s = none;
        c.apply(s);
        Draw();
        EXPECT_GT(FrameDifference(plain), 0.02f);
    }
}

TEST_F(GLRendererTest, BrightnessScalesTheFrame) {
    Room(0.3f);
    Draw();
    const float normal = At(0.5f, 0.8f).Luma();
    Screen().brightness = 0.3f;
    Draw();
    EXPECT_LT(At(0.5f, 0.8f).Luma(), normal * 0.8f);
}

TEST_F(GLRendererTest, ManyLampsLightOnlyWhatIsNearThem) {
    // Twenty lamps along the room: more than one object's share, all of them still light the floor.
    Room(0.0f);
    for (int i = 0; i < 20; ++i) {
        Object& o = scene().Create("Lamp");
        o.SetPosition({-2.25f + (i % 10) * 0.5f, 0.5f, 3.0f + (i / 10) * 2});
        o.AddComponent<Light>(LightKind::Point, Color{1, 1, 1, 1}, 1.5f, 1.5f);
    }
    // One behind the camera, out of reach of anything seen, is left out.
    scene().Create("Behind").AddComponent<Light>(LightKind::Point, Color{1, 1, 1, 1}, 1.5f, 1.5f).Obj().SetPosition({0, 1.6f, -4});
    Draw();
    EXPECT_EQ(renderer_->Stats().lights, 20);
    EXPECT_GT(At(0.5f, 0.75f).Luma(), 0.05f);
}

TEST_F(GLRendererTest, EveryLampOverOneBigFloorLightsItsOwnPool) {
    // Twelve low lamps over the one floor box: more than an object's share, yet each pool shows,
    // the far row (last in line for a share) as much as the near one.
    const Camera& cam = Room(0.0f);
    std::vector<Vec3> pools;
    for (float z : {2.5f, 4.0f, 5.5f})
        for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
            Object& o = scene().Create("Lamp");
            o.SetPosition({x, 0.4f, z});
            o.AddComponent<Light>(LightKind::Point, Color{1, 1, 1, 1}, 1.5f, 1.2f);
            pools.push_back({x, 0.0f, z});
        }
    Draw();
    const Mat4 viewProj = cam.ProjectionMatrix(float(kWidth) / kHeight) * cam.ViewMatrix();
    for (const Vec3& pool : pools) {
        SCOPED_TRACE(testing::Message() << "pool at x " << pool.x << " z " << pool.z);
        const Vec4 clip = viewProj * Vec4(pool, 1.0f);
        ASSERT_GT(clip.w, 0.0f);
        const float fx = 0.5f + 0.5f * clip.x / clip.w, fy = 0.5f - 0.5f * clip.y / clip.w;
        ASSERT_TRUE(fx > 0 && fx < 1 && fy > 0 && fy < 1);
        EXPECT_GT(At(fx, fy, 1).Luma(), 0.2f);
    }
}

TEST_F(GLRendererTest, EachLampCountLightsTheSumOfItsLamps) {
    // Light adds up: the floor under n lamps is the sum of what each lamp gives it alone. From two
    // lamps to eight, every count (each with its program, or one with more slots shared) must light
    // each lamp once: not one left out, not one twice, and an unused slot nothing.
    Screen().antiAliasing = AntiAliasing::None;  // each frame on its own, no history
    Room(0.0f);
    std::vector<Light*> lamps;
    const std::array<Color, 8> colors = {Color{1, 0.2f, 0.2f, 1}, Color{0.2f, 1, 0.2f, 1}, Color{0.2f, 0.2f, 1, 1},
                                         Color{1, 1, 0.2f, 1},    Color{0.2f, 1, 1, 1},    Color{1, 0.2f, 1, 1},
                                         Color{0.6f, 0.6f, 0.6f, 1}, Color{1, 0.6f, 0.3f, 1}};
    for (int i = 0; i < 8; ++i) {
        Object& o = scene().Create("Lamp");
        o.SetPosition({-1.75f + (i % 4) * 1.15f, 0.5f, 3.0f + (i / 4) * 1.6f});
        lamps.push_back(&o.AddComponent<Light>(LightKind::Point, colors[i], 0.6f, 2.5f));
    }
    // Light before the frame's filmic curve and its output gamma (as the final pass makes them),
    // for each byte of the frame: the curve undone, by halving.
    auto output = [](double x) {
        const double t = std::clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0), r = std::sqrt(t);
        return std::clamp(0.977391 * r + 0.084471 * std::sqrt(r) - 0.063341 * t, 0.0, 1.0) * 255.0;
    };
    std::array<float, 256> light{};
    for (int v = 0; v < 256; ++v) {
        double lo = 0, hi = 4;
        for (int step = 0; step < 40; ++step) (output(0.5 * (lo + hi)) < v ? lo : hi) = 0.5 * (lo + hi);
        light[v] = static_cast<float>(0.5 * (lo + hi));
    }
    auto linear = [&](uint8_t v) { return light[v]; };
    auto only = [&](int lit) {
        for (int i = 0; i < 8; ++i) lamps[i]->intensity = i == lit ? 0.6f : 0.0f;
        Draw();
        return pixels_;
    };
    std::vector<std::vector<uint8_t>> alone;
    for (int i = 0; i < 8; ++i) alone.push_back(only(i));
    for (int count = 2; count <= 8; ++count) {
        SCOPED_TRACE(testing::Message() << count << " lamps");
        for (int i = 0; i < 8; ++i) lamps[i]->intensity = i < count ? 0.6f : 0.0f;
        Draw();
        EXPECT_EQ(renderer_->Stats().lights, count);
        double worst = 0, total = 0;
        for (size_t p = 0; p < pixels_.size(); ++p) {
            if (p % 4 == 3) continue;
            float sum = 0;
            for (int i = 0; i < count; ++i) sum += linear(alone[i][p]);
            if (sum > light[230] || pixels_[p] > 230) continue;  // the curve's flat top
            const double d = std::abs(linear(pixels_[p]) - sum);
            worst = std::max(worst, d);
            total += d;
        }
        // Eight bits of the curve round each frame by under a hundredth where the light is; a lamp
        // left out or lit twice moves its pool by a tenth or more.
        EXPECT_LT(worst, 0.08);
        EXPECT_LT(total / (pixels_.size() * 3 / 4), 0.004);
    }
}

TEST_F(GLRendererTest, ObjectsSharingADrawKeepTheirOwnColoursAndGlow) {
    // Four crates under one lamp take the same lights and mesh, so they are drawn together; each
    // must still show its own colour, and only the glowing one glow.
    const Camera& cam = Room(0.02f);
    Object& lamp = scene().Create("Lamp");
    lamp.SetPosition({0, 2.5f, 3.5f});
    lamp.AddComponent<Light>(LightKind::Point, Color{1, 1, 1, 1}, 3.0f, 8.0f);
    // A shadowed spot on the back wall: its casters are drawn first, from the same records.
    Spot({0, 3, 1}, {0, 2, 8}, 1.0f).shadows = true;
    const struct {
        float x;
        Color color;
        float glow;
    } crates[] = {{-1.5f, {1, 0.05f, 0.05f, 1}, 0},
                  {-0.5f, {0.05f, 1, 0.05f, 1}, 0},
                  {0.5f, {0.05f, 0.05f, 1, 1}, 0},
                  {1.5f, {0.05f, 0.05f, 0.05f, 1}, 2}};
    for (const auto& c : crates) {
        Object& o = scene().Create("Crate");
        o.SetPosition({c.x, 0.35f, 3.5f});
        o.SetLocalScale({0.7f, 0.7f, 0.7f});
        MeshRenderer& r = o.AddComponent<MeshRenderer>(MeshKind::Box, c.color, Surface::Wood);
        r.emission = {1, 0.6f, 0.2f, 1};
        r.emissionStrength = c.glow;
    }
    Draw();
    EXPECT_LT(renderer_->Stats().drawCalls, renderer_->Stats().objectsDrawn);
    EXPECT_GT(renderer_->Stats().shadowCasters, 0);
    const Mat4 viewProj = cam.ProjectionMatrix(float(kWidth) / kHeight) * cam.ViewMatrix();
    auto crateAt = [&](float x) {
        const Vec4 clip = viewProj * Vec4(x, 0.5f, 3.15f, 1.0f);  // the front face, a little up
        return At(0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w, 1);
    };
    const Rgb red = crateAt(-1.5f), green = crateAt(-0.5f), blue = crateAt(0.5f), glowing = crateAt(1.5f);
    EXPECT_GT(red.r, 2 * std::max(red.g, red.b));
    EXPECT_GT(green.g, 2 * std::max(green.r, green.b));
    EXPECT_GT(blue.b, 2 * std::max(blue.r, blue.g));
    EXPECT_GT(glowing.r, 0.5f);
    EXPECT_GT(glowing.r, glowing.b + 0.2f);
    // The grey back wall in the spot, drawn after the casters from its own record.
    const Rgb wall = At(0.5f, 0.2f);
    EXPECT_GT(wall.Luma(), 0.1f);
    EXPECT_LT(std::abs(wall.r - wall.b), 0.05f);
}

TEST_F(GLRendererTest, TheOverlayDrawsOverTheFrame) {
    Room(0.0f);
    OverlayList overlay;
    overlay.Disc({40, 60}, 20, {0, 1, 0, 1});
    overlay.Rect({100, 10}, {150, 30}, {0, 0, 1, 1});
    renderer_->SetOverlay(&overlay);
    Draw();
    EXPECT_GT(At(40.0f / kWidth, 60.0f / kHeight, 2).g, 0.9f);
    EXPECT_LT(At(23.0f / kWidth, 43.0f / kHeight, 0).g, 0.1f);  // outside the disc, inside its bounds
    EXPECT_GT(At(125.0f / kWidth, 20.0f / kHeight, 2).b, 0.9f);
    renderer_->SetOverlay(nullptr);
}

TEST_F(GLRendererTest, APictureIsMadeOnceFromTheSceneAndShownByName) {
    // A red room seen at its own quality becomes a picture; a UI image naming it shows red, one
    // naming an unknown picture shows nothing (never a white square); the frame itself keeps the
    // screen's size and quality.
    Camera& cam = scene().Create("Eye").AddComponent<Camera>();
    cam.clearColor = {1, 0, 0, 1};
    PictureRequest r;
    r.name = "test/red";
    r.width = 64;
    r.height = 36;
    r.quality = Screen();
    r.quality.brightness = 1;
    Pictures::Get().Request(r);
    Object& hud = scene().Create("HUD");
    hud.AddComponent<Canvas>();
    auto picture = [&](const char* sprite, Vec2 anchor) {
        Object& o = scene().Create(sprite, &hud);
        o.AddComponent<RectTransform>().Place(anchor, {600, 600}, {0, 0});
        o.AddComponent<Image>().sprite = sprite;
    };
    picture("test/red", {0, 0.5f});
    picture("test/unknown", {1, 0.5f});
    Draw();  // the picture is made at the start of the next frame drawn
    EXPECT_FALSE(Pictures::Get().Pending());
    cam.clearColor = {0, 0, 1, 1};  // the frame itself is blue from now on; the picture stays red
    Screen().brightness = 0.9f;
    Step();
    Draw();
    EXPECT_FALSE(Pictures::Get().Pending());
    EXPECT_NE(renderer_->PictureTexture("test/red"), 0u);
    EXPECT_EQ(w_, kWidth);
    EXPECT_FLOAT_EQ(Screen().brightness, 0.9f);
    const Rgb shown = At(0.08f, 0.5f, 1), unknown = At(0.92f, 0.5f, 1), frame = At(0.5f, 0.1f, 1);
    EXPECT_GT(shown.r, shown.b + 0.2f);
    EXPECT_LT(unknown.g, 0.2f);
    EXPECT_GT(unknown.b, unknown.r + 0.1f) << "the frame shows through where the unknown picture is";
    EXPECT_GT(frame.b, frame.r + 0.1f);
}

TEST_F(GLRendererTest, ScreenshotsAreThePngOfTheComposedFrame) {
    Room(0.4f);
    Draw();
    const auto path = std::filesystem::temp_directory_path() / "lowlight_gl_test_shot.png";
    ASSERT_TRUE(CaptureScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    uint8_t* img = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const size_t mid = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_NEAR(img[mid], pixels_[mid], 1);
    stbi_image_free(img);
    std::filesystem::remove(path);
    // A requested shot is written when the next frame is drawn.
    renderer_->RequestScreenshot(path.string());
    EXPECT_FALSE(std::filesystem::exists(path));
    Draw();
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    // An unwritable place fails with a log line, not a crash.
    LogCapture log;
    EXPECT_FALSE(CaptureScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(GLRendererTest, LabelsDrawTheirGlyphsInTheirColours) {
    {
        LogCapture quiet;
        if (!UIFontAvailable()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk or fonts-wqy-microhei)";
    }
    // A larger frame than the window: drawn into the renderer's own target.
    renderer_->SetPresent(false);
    Screen().width = 640;
    Screen().height = 360;
    Room(0.0f);
    Object& hud = scene().Create("HUD");
    hud.AddComponent<Canvas>();
    auto label = [&](const char* name, const char* text, Vec2 anchor, Vec2 offset) -> Text& {
        Object& o = scene().Create(name, &hud);
        o.AddComponent<RectTransform>().Place(anchor, {900, 200}, offset);
        Text& t = o.AddComponent<Text>();
        t.text = text;
        t.fontSize = 120;
        return t;
    };
    label("Warning", "<color=red>危险</color>", {0, 1}, {40, -40});  // top left
    label("Objective", "清理血迹", {0, 0}, {40, 40});               // bottom left
    Step();
    Draw();
    ASSERT_EQ(w_, 640);
    // Count pixels in the top and bottom thirds of the left half.
    int red = 0, white = 0, strayRed = 0;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_ / 2; ++x) {
            const uint8_t* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
            const bool isRed = p[0] > 150 && p[1] < 60 && p[2] < 60;
            const bool isWhite = p[0] > 150 && p[1] > 150 && p[2] > 150;
            if (y < h_ / 3) red += isRed;
            if (y > h_ * 2 / 3) white += isWhite, strayRed += isRed;
        }
    EXPECT_GT(red, 300);
    EXPECT_GT(white, 300);
    EXPECT_EQ(strayRed, 0);
    if (std::getenv("LOWLIGHT_SHOTS")) renderer_->CaptureScreenshot("/tmp/gl_labels.png");
    renderer_->SetPresent(true);
}

// Each glyph is sent to its page's texture once, straight from its own bitmap: a label reads the
// same whichever page and place its glyphs got, and a new renderer (new textures) is sent them again.
TEST_F(GLRendererTest, ALabelLooksTheSameFromAnyGlyphPageAndInANewRenderer) {
    {
        LogCapture quiet;
        if (!UIFontAvailable()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk or fonts-wqy-microhei)";
    }
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    renderer_->SetPresent(false);
    Screen().width = 320;
    Screen().height = 120;
    Room(0.0f);
    Object& hud = scene().Create("HUD");
    hud.AddComponent<Canvas>().referenceResolution = {0, 0};  // one unit a pixel
    Object& o = scene().Create("Label", &hud);
    o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {300, 100});
    Text& label = o.AddComponent<Text>();
    constexpr int kPx = 41;  // a size no other test draws
    label.text = "国家";
    label.fontSize = kPx;
    label.outline = false;
    // Page 0 filled at the label's size, so its glyphs go further on.
    for (char32_t cp = U'一'; atlas.Glyph(cp, kPx, false).page == 0 && cp < U'一' + 2000; ++cp) {
    }
    Step();
    Draw();
    ASSERT_GE(atlas.Glyph(U'国', kPx, false).page, 1);
    const std::vector<uint8_t> fromLaterPage = pixels_;
    int ink = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) ink += pixels_[i] > 150;
    EXPECT_GT(ink, 300);

    // Every page full: the next frames drop them all, and the label comes back on page 0.
    LogCapture log;
    for (char32_t cp = U'丁'; atlas.Glyph(cp, 500, false).page >= 0 && cp < U'丁' + 400; ++cp) {
    }
    const uint32_t generation = atlas.Generation();
    for (int i = 0; i < 100 && atlas.Generation() == generation; ++i) renderer_->RenderFrame(scene());
    ASSERT_NE(atlas.Generation(), generation);
    Draw();
    EXPECT_EQ(atlas.Glyph(U'国', kPx, false).page, 0);
    EXPECT_EQ(FrameDifference(fromLaterPage), 0.0f);

    renderer_ = GLRenderer::Create();  // new textures, glyphs already placed
    ASSERT_NE(renderer_, nullptr);
    renderer_->SetPresent(false);
    Draw();
    EXPECT_EQ(FrameDifference(fromLaterPage), 0.0f);
    if (std::getenv("LOWLIGHT_SHOTS")) renderer_->CaptureScreenshot("/tmp/gl_label_pages.png");
    renderer_->SetPresent(true);
}

TEST_F(GLRendererTest, APictureCameraDrawsWhatItSeesIntoItsPictureAndAnUnknownPictureDrawsNothing) {
    Camera& main = Room(0.0f);
    main.cullingMask = kAllLayers & ~LayerBit(30);
    // A red box far below, seen only by the picture camera, lit by its own lamp.
    Object& box = scene().Create("Model");
    box.SetLayer(30);
    box.SetPosition({0, -100, 0});
    box.SetLocalScale({0.4f, 0.4f, 0.4f});
    box.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.9f, 0.1f, 0.1f, 1});
    PictureCamera("model");
    scene().Create("Picture Lamp").AddComponent<Light>(LightKind::Point, Color{1, 1, 1, 1}, 1, 6);
    scene().Find("Picture Lamp")->SetPosition({0, -99.5f, -1.2f});

    Object& hud = scene().Create("HUD");
    hud.AddComponent<Canvas>();
    ShowPicture(hud, "Shown", "model", {0, 0.5f});              // left
    ShowPicture(hud, "Missing", "nobody drew this", {1, 0.5f});  // right
    Step();
    Draw();
    const Rgb middle = At(0.15f, 0.5f), corner = At(0.02f, 0.2f, 1), missing = At(0.85f, 0.5f);
    EXPECT_GT(middle.r, 0.3f);
    EXPECT_GT(middle.r, 2 * middle.g) << "the model's red, lit by its lamp";
    EXPECT_LT(corner.Luma(), 0.15f) << "around the model the picture is clear";
    EXPECT_LT(missing.Luma(), 0.15f) << "a picture nobody drew is not a white square";
    if (std::getenv("LOWLIGHT_SHOTS")) renderer_->CaptureScreenshot("/tmp/gl_picture.png");
    // Drawn once: the picture stays while the model is moved away.
    box.SetPosition({0, -100, 50});
    Draw();
    EXPECT_GT(At(0.15f, 0.5f).r, 0.3f);
    // Without the pictures the window shows the main camera's dark room, not the red box the
    // picture camera has in the middle of its view.
    box.SetPosition({0, -100, 0});
    hud.SetActive(false);
    Draw();
    const Rgb window = At(0.5f, 0.5f);
    EXPECT_FALSE(window.r > 0.3f && window.r > 2 * window.g) << "a picture camera never draws the window";
}

// A picture drawn once keeps only its colour; one that turns to being drawn every frame gets its
// depth again, so near things still hide far ones in it.
TEST_F(GLRendererTest, APictureDrawnEveryFrameAfterOnceStillHidesFarThingsBehindNearOnes) {
    Camera& main = Room(0.0f);
    main.cullingMask = kAllLayers & ~LayerBit(30);
    auto box = [&](const char* name, float z, Color c) -> Object& {
        Object& o = scene().Create(name);
        o.SetLayer(30);
        o.SetPosition({0, -100, z});
        o.SetLocalScale({0.6f, 0.6f, 0.05f});
        o.AddComponent<MeshRenderer>(MeshKind::Box, c);
        return o;
    };
    box("Far", 0.5f, Color{0.1f, 0.9f, 0.1f, 1});
    Object& near = box("Near", 0, Color{0.9f, 0.1f, 0.1f, 1});
    near.SetActive(false);
    Camera& shot = PictureCamera("boxes");
    Object& lamp = scene().Create("Picture Lamp");
    lamp.SetPosition({0, -100, -1.2f});
    lamp.AddComponent<Light>(LightKind::Point, Color{1, 1, 1, 1}, 1.5f, 6);
    Object& hud = scene().Create("HUD");
    hud.AddComponent<Canvas>();
    ShowPicture(hud, "Shown", "boxes", {0, 0.5f});
    Step();
    Draw();
    EXPECT_GT(At(0.15f, 0.5f).g, 2 * At(0.15f, 0.5f).r) << "drawn once: the far green box";
    near.SetActive(true);
    shot.drawnEveryFrame = true;
    for (int i = 0; i < 2; ++i) {
        Draw();
        const Rgb middle = At(0.15f, 0.5f);
        EXPECT_GT(middle.r, 2 * middle.g) << "frame " << i << ": the near red box in front";
    }
}

TEST_F(GLRendererTest, ASteadyFrameAllocatesNothing) {
    if (!test::CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new; allocations are not counted";
    {
        LogCapture quiet;
        UIFontAvailable();
    }
    Room(0.05f);
    Spot({0, 3, 3}, {0, 0, 4}).shadows = true;
    for (int i = 0; i < 12; ++i) {
        Object& o = scene().Create("Lamp");
        o.SetPosition({-3.0f + i * 0.5f, 1.0f, 4});
        o.AddComponent<Light>(LightKind::Point, Color{1, 0.8f, 0.6f, 1}, 1, 3);
    }
    Object& glass = scene().Create("Glass");
    glass.SetPosition({0, 1, 2});
    glass.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.5f, 0.6f, 1, 0.4f});
    scene().Create("Post").AddComponent<PostVolume>().settings.depthOfField = true;
    Object& hud = scene().Create("HUD");
    hud.AddComponent<Canvas>();
    Object& label = scene().Create("Label", &hud);
    label.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {800, 200});
    label.AddComponent<Text>().text = "<b>清理</b> <color=red>血迹</color>";
    OverlayList overlay;
    overlay.Disc({50, 50}, 20, {1, 1, 1, 0.3f});
    renderer_->SetOverlay(&overlay);
    Step();
    for (int i = 0; i < 3; ++i) renderer_->RenderFrame(scene());  // warm up: variants, pages, buffers
    test::CountAllocations(true);
    for (int i = 0; i < 5; ++i) renderer_->RenderFrame(scene());
    test::CountAllocations(false);
    EXPECT_EQ(test::Allocations(), 0u);
    renderer_->SetOverlay(nullptr);
}

TEST(UIFontTest, MissingFontMessageNamesThePackages) {
    LogCapture log;
    if (UIFontAvailable()) GTEST_SKIP() << "a font is installed; the message is not shown";
    EXPECT_TRUE(log.Contains("fonts-noto-cjk"));
}

}  // namespace
}  // namespace ll
