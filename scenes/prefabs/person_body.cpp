/*
 * Builds a human body as a tree of joints with meshes hung on them. A look picks one row of
 * proportions; the mesh functions turn that row into distance fields, which are blended, cut and
 * meshed, then shared through a cache keyed by look and part. BuildBody places the joints from the
 * same row, so each mesh has to agree with the joint it hangs on: limbs and head are modelled
 * around their own joint, while chest, neck, hips and collar use heights measured from the feet.
 * Height is applied once, as a scale on the body, and colours go on the renderers, so neither
 * needs meshes of its own.
 */
#include "scenes/prefabs/person_body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sdf_mesh.h"

namespace ll {
namespace {

// A look's proportions: where the joints are, how wide and deep the body is, how thick the limbs.
struct Build {
    // The height for which the row's other measures hold. BuildBody divides the wanted height by
    // it to get the scale.
    float height;
    BodyFrame f;
    // Half sizes, since they serve as ellipsoid radii: a chestW of 0.165 gives a chest 0.33 wide.
    // A belly of 0 leaves out the extra belly shape.
    float chestW, chestD, waistW, hipW, belly;
    // Radii at the thick end of each limb. The mesh functions taper them, for instance to 0.6 of
    // calfR at the ankle.
    float thighR, calfR, armR, foreR, neckR;
    Vec3 headR;
    float hemY;          // where the top ends: at the waist, or lower for a cardigan, a jacket, a dress
    float skirtHem = 0;  // > 0: a skirt or dress down to this height instead of trousers
    // Added to hipW at the hem: the pale woman's 0.15 + 0.08 gives a skirt radius of 0.23 there.
    float skirtFlare = 0;
    // Changes colour and surface of the sleeves from cloth to skin; the arm's shape is the same
    // either way.
    bool bareArms = false;
};

// The rows are filled by position, so a new field belongs at the end with a default, or every row
// has to change. Rows that stop at hemY get no skirt and covered arms. An unknown look gets the
// Plain row.
Build LookBuild(PersonLook look) {
    switch (look) {
        case PersonLook::Neighbour:
            return {1.62f, {0.82f, 0.45f, 0.075f, 1.33f, 1.42f, 0.09f, 0.18f, 0.27f, 0.24f},
                    0.165f, 0.12f, 0.15f, 0.19f, 0.02f, 0.08f, 0.056f, 0.047f, 0.039f, 0.046f,
                    {0.074f, 0.1f, 0.09f}, 0.7f};
        case PersonLook::PaleWoman: {
            Build b{1.7f, {0.88f, 0.48f, 0.075f, 1.41f, 1.5f, 0.085f, 0.165f, 0.29f, 0.26f},
                    0.14f, 0.09f, 0.115f, 0.15f, 0, 0.065f, 0.045f, 0.032f, 0.027f, 0.036f,
                    {0.072f, 0.1f, 0.088f}, 0.8f};
            // With a skirt hem above 0, ChestMesh cuts the dress off at this height and not at
            // hemY, and BuildBody leaves out the hips and gives the legs skin.
            b.skirtHem = 0.1f;
            b.skirtFlare = 0.08f;
            b.bareArms = true;
            return b;
        }
        case PersonLook::Girl: {
            Build b{1.15f, {0.54f, 0.3f, 0.055f, 0.87f, 0.93f, 0.06f, 0.115f, 0.18f, 0.16f},
                    0.1f, 0.075f, 0.095f, 0.1f, 0.01f, 0.05f, 0.037f, 0.029f, 0.025f, 0.032f,
                    {0.074f, 0.092f, 0.084f}, 0.5f};
            b.skirtHem = 0.32f;
            b.skirtFlare = 0.07f;
            b.bareArms = true;
            return b;
        }
        case PersonLook::Man:
            return {1.8f, {0.9f, 0.49f, 0.08f, 1.48f, 1.57f, 0.1f, 0.225f, 0.3f, 0.27f},
                    0.215f, 0.14f, 0.2f, 0.2f, 0.06f, 0.092f, 0.066f, 0.058f, 0.048f, 0.066f,
                    {0.084f, 0.108f, 0.1f}, 0.88f};
        case PersonLook::SuitedFigure:
            return {1.92f, {0.99f, 0.54f, 0.08f, 1.58f, 1.67f, 0.095f, 0.225f, 0.33f, 0.3f},
                    0.2f, 0.12f, 0.16f, 0.17f, 0, 0.075f, 0.054f, 0.05f, 0.042f, 0.05f,
                    {0.08f, 0.112f, 0.096f}, 0.86f};
        case PersonLook::MaskedMan:
            return {1.82f, {0.91f, 0.5f, 0.08f, 1.49f, 1.58f, 0.1f, 0.215f, 0.3f, 0.27f},
                    0.2f, 0.13f, 0.18f, 0.19f, 0.03f, 0.085f, 0.062f, 0.054f, 0.045f, 0.06f,
                    {0.082f, 0.106f, 0.098f}, 0.86f};
        case PersonLook::Plain:
        default:
            return {1.7f, {0.86f, 0.47f, 0.08f, 1.4f, 1.49f, 0.095f, 0.2f, 0.28f, 0.26f},
                    0.17f, 0.11f, 0.14f, 0.17f, 0, 0.076f, 0.055f, 0.046f, 0.038f, 0.05f,
                    {0.078f, 0.104f, 0.094f}, 0.88f};
    }
}

// Cuts away everything above (`above` true) or below the height y, with a soft seam.
Sdf CutY(Sdf shape, float y, bool above) {
    // Distances are negative inside, and the larger of two is negative just where both are, so the
    // result is the part of the shape on the kept side. With y = 1 and `above` true, a point at
    // 1.2 gets at least 0.2 and is outside.
    return [shape = std::move(shape), y, above](Vec3 p) { return std::max(shape(p), above ? p.y - y : y - p.y); };
}

// Keeps what lies inside both shapes. There is no blending, so the edge where they meet stays
// sharp.
Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec3 p) { return std::max(a(p), b(p)); };
}

// A round rod whose cross-section is squeezed front to back by `depth` (a skirt, a chest).
Sdf FlatCapsule(Vec3 a, Vec3 b, float ra, float rb, float depth) {
    // Dividing z by `depth` before asking the round rod squeezes the result: a radius of 0.2 at
    // depth 0.85 reaches 0.17 front to back. The squeeze also makes distances grow too fast, so
    // they are scaled back by the same factor; a depth above 1 needs no such correction. `depth`
    // must be above 0.
    Sdf c = SdfCapsule(a, b, ra, rb);
    return [c = std::move(c), depth, a](Vec3 p) { return c({p.x, p.y, a.z + (p.z - a.z) / depth}) * std::min(1.0f, depth); };
}

// The key holds the look and the part, nothing else, so a builder may depend on nothing but the
// look's row. People of different heights and colours share the mesh. If a builder came to use
// another value, that value would have to go into the key.
MeshHandle Cached(PersonLook look, const char* part, const std::function<MeshData()>& build) {
    return MeshCache::Get(std::string("person/") + LookName(look) + "/" + part, build);
}

// The box has to enclose the whole shape, or the surface is lost where it leaves the box. Halving
// `cell` means about eight times as many samples.
MeshData Mesh(const Sdf& shape, Vec3 min, Vec3 max, float cell) { return MeshSdf(shape, {.min = min, .max = max, .cell = cell}); }

// The chest and the top's cut: shoulders, ribs, waist, down to the hem.
MeshData ChestMesh(PersonLook look, const Build& b) {
    // The spine joint sits at the body's origin, so this mesh is modelled at its true heights
    // above the feet, not around a joint.
    const BodyFrame& f = b.f;
    const float torso = f.shoulderY - f.hipY;
    std::vector<Sdf> parts = {
        SdfEllipsoid({0, f.shoulderY - torso * 0.25f, 0}, {b.chestW, torso * 0.34f, b.chestD}),
        SdfEllipsoid({0, f.hipY + torso * 0.35f, b.belly * 0.5f}, {b.waistW, torso * 0.32f, b.chestD * 0.9f + b.belly * 0.5f}),
        SdfCapsule({-f.shoulderX * 0.92f, f.shoulderY - b.armR * 1.1f, 0}, {f.shoulderX * 0.92f, f.shoulderY - b.armR * 1.1f, 0}, b.armR * 0.95f, b.armR * 0.95f),
        SdfCapsule({0, f.shoulderY - 0.02f, 0}, {0, f.shoulderY + 0.02f, 0}, b.neckR * 1.5f, b.neckR * 1.2f),
        SdfEllipsoid({0, f.hipY + 0.04f, 0}, {b.hipW * 0.98f, 0.11f, b.chestD * 0.95f}),
    };
    // Pushes the front out: for the Man the centre is at 0.07 and the depth is 0.14 * 0.55 + 0.06
    // = 0.137, so the belly reaches 0.207 where chestD is 0.14.
    if (b.belly > 0) parts.push_back(SdfEllipsoid({0, f.hipY + torso * 0.32f, b.chestD * 0.5f}, {b.waistW * 0.8f, torso * 0.26f, b.chestD * 0.55f + b.belly}));
    // The depth ratio turns a rod as wide as the hips into one about as deep as the chest. For the
    // Neighbour it is 0.12 / 0.19 * 1.05 = 0.663, so a radius of 0.2 becomes 0.133 front to back.
    if (b.hemY < f.hipY)  // a cardigan or a jacket hangs over the hips
        parts.push_back(FlatCapsule({0, f.hipY + 0.05f, 0}, {0, b.hemY + 0.03f, 0}, b.hipW + 0.01f, b.hipW + 0.03f, b.chestD / b.hipW * 1.05f));
    Sdf shape = SmoothUnion(std::move(parts), 0.05f);
    if (b.skirtHem > 0)  // a dress: the chest runs into the skirt
        shape = SmoothUnion(shape, FlatCapsule({0, f.hipY + 0.1f, 0}, {0, b.skirtHem + 0.04f, 0}, b.waistW, b.hipW + b.skirtFlare, 0.85f), 0.06f);
    // The neckline, a little below the neck.
    shape = SmoothSubtract(shape, SdfSphere({0, f.shoulderY + b.neckR * 1.1f, b.chestD * 0.55f}, b.neckR * 1.2f), 0.01f);
    // Without a skirt the top reaches at least 0.02 below the hip line, even where hemY is higher.
    // The trousers go up to 0.1 above that line, so the two overlap and no gap shows at the waist.
    const float bottom = b.skirtHem > 0 ? b.skirtHem : std::min(b.hemY, f.hipY - 0.02f);
    // Wrinkles go on before the cut so that the hem stays level. The cut also takes off the round
    // end of the skirt's or jacket's rod.
    shape = CutY(SdfWrinkle(shape, 0.002f, 30, 3), bottom, false);
    // The box has to hold the flare as well as the shoulders. For the pale woman the depth is the
    // larger of 0.09 and 0.23, plus 0.05, which makes 0.28.
    const float w = f.shoulderX + b.armR * 1.3f + 0.03f, d = std::max(b.chestD + b.belly, b.hipW + b.skirtFlare) + 0.05f;
    return Mesh(shape, {-std::max(w, b.hipW + b.skirtFlare + 0.05f), bottom - 0.02f, -d}, {std::max(w, b.hipW + b.skirtFlare + 0.05f), f.shoulderY + 0.08f, d},
                b.skirtHem > 0 ? 0.036f : 0.03f);
}

// The pelvis in the trousers, from the waist to the tops of the legs.
MeshData HipsMesh(const Build& b) {
    // The two stubs reach into the tops of the thighs, which hides the seam when a leg swings.
    const BodyFrame& f = b.f;
    Sdf shape = SmoothUnion({SdfEllipsoid({0, f.hipY + 0.02f, 0}, {b.hipW, 0.12f, b.chestD * 0.95f}),
                             SdfCapsule({-f.legX, f.hipY, 0}, {-f.legX, f.hipY - 0.1f, 0}, b.thighR * 1.1f, b.thighR),
                             SdfCapsule({f.legX, f.hipY, 0}, {f.legX, f.hipY - 0.1f, 0}, b.thighR * 1.1f, b.thighR)},
                            0.04f);
    // A flat top at 0.1 above the hip line, inside the chest mesh that covers it.
    shape = CutY(shape, f.hipY + 0.1f, true);
    const float w = b.hipW + 0.04f;
    // The stubs end at 0.1 plus thighR below the hip line. The thickest, the Man's, comes to
    // 0.192, just inside the 0.2 allowed here; a thighR above 0.1 would need a deeper box.
    return Mesh(shape, {-w, f.hipY - 0.2f, -w}, {w, f.hipY + 0.14f, w}, 0.03f);
}

// Thigh: from the hip joint down to the knee; shin from the knee to the ankle, a calf at the back.
MeshData ThighMesh(const Build& b) {
    // The origin is the hip joint and the leg hangs down -Y, so turning the joint swings the thigh
    // from its top. BuildBody puts the knee at this same length. The round end there, 1.08 of
    // calfR, overlaps the shin's 1.05, so a bent knee stays closed.
    const float len = b.f.hipY - b.f.kneeY;
    const Sdf shape = SmoothUnion(SdfCapsule({0, 0, 0}, {0, -len, 0.005f}, b.thighR, b.calfR * 1.08f),
                                  SdfEllipsoid({0, -len * 0.35f, 0.005f}, {b.thighR * 1.02f, len * 0.3f, b.thighR * 1.05f}), 0.03f);
    const float r = b.thighR + 0.03f;
    return Mesh(shape, {-r, -len - r, -r}, {r, r, r}, 0.03f);
}

MeshData ShinMesh(const Build& b) {
    // The body faces +Z, so the negative z of the second shape puts the calf muscle at the back.
    const float len = b.f.kneeY - b.f.ankleY;
    const Sdf shape = SmoothUnion(SdfCapsule({0, 0, 0.005f}, {0, -len, 0}, b.calfR * 1.05f, b.calfR * 0.6f),
                                  SdfEllipsoid({0, -len * 0.3f, -b.calfR * 0.25f}, {b.calfR * 1.0f, len * 0.28f, b.calfR * 1.05f}), 0.03f);
    // The calf reaches 0.25 + 1.05 = 1.3 times calfR backwards. For the Man that is 0.086 against
    // a box of 0.096; the 0.03 margin holds while calfR stays below 0.1.
    const float r = b.calfR + 0.03f;
    return Mesh(shape, {-r, -len - r, -r}, {r, r, r}, 0.026f);
}

// A shoe under the ankle: a rounded toe, a heel, a flat sole.
MeshData ShoeMesh(const Build& b) {
    // `a` is the ankle's height above the floor and the origin is the ankle, so the floor lies at
    // -a.
    const float s = b.height / 1.7f, a = b.f.ankleY;
    Sdf shape = SmoothUnion({SdfEllipsoid({0, -a * 0.45f, 0.05f * s}, {0.045f * s, a * 0.6f, 0.11f * s}),
                             SdfEllipsoid({0, -a * 0.4f, -0.02f * s}, {0.042f * s, a * 0.65f, 0.06f * s}),
                             SdfCapsule({0, 0, 0}, {0, -a * 0.5f, 0}, b.calfR * 0.65f, b.calfR * 0.75f)},
                            0.02f);
    // The toe shape reaches 0.45 + 0.6 = 1.05 times `a` below the ankle, a little under the floor.
    // Cutting at -a turns that excess into a flat sole.
    shape = CutY(shape, -a, false);
    return Mesh(shape, {-0.07f * s, -a - 0.02f, -0.1f * s}, {0.07f * s, 0.05f, 0.2f * s}, 0.018f * s);
}

// Upper arm from the shoulder to the elbow, forearm from the elbow to the wrist.
MeshData UpperArmMesh(const Build& b) {
    // The joint is set 0.6 of armR below the shoulder line, and the ball lies the same distance
    // below the joint, filling out the shoulder. At the elbow the radius is slightly larger than
    // the forearm's, so the joint stays closed when it bends.
    const float len = b.f.upperArm;
    const Sdf shape = SmoothUnion(SdfSphere({0, -b.armR * 0.6f, 0}, b.armR * 0.98f),
                                  SdfCapsule({0, 0, 0}, {0, -len, 0}, b.armR, b.foreR * 1.05f), 0.02f);
    const float r = b.armR * 1.2f + 0.02f;
    return Mesh(shape, {-r, -len - r, -r}, {r, r, r}, 0.022f);
}

MeshData ForearmMesh(const Build& b) {
    // Tapers to 0.72 of foreR at the wrist, where the hand's stub of 0.7 fits inside it.
    const float len = b.f.forearm;
    const Sdf shape = SmoothUnion(SdfCapsule({0, 0, 0}, {0, -len, 0}, b.foreR, b.foreR * 0.72f),
                                  SdfEllipsoid({0, -len * 0.3f, 0}, {b.foreR * 1.05f, len * 0.28f, b.foreR}), 0.02f);
    const float r = b.foreR * 1.1f + 0.02f;
    return Mesh(shape, {-r, -len - r, -r}, {r, r, r}, 0.02f);
}

// A relaxed hand hanging from the wrist: palm, four fingers together curling in, a thumb in front.
MeshData HandMesh(const Build& b) {
    // Hand sizes are given for a height of 1.7 and scaled to the look. One mesh serves both sides:
    // it is flat across X and the thumb points to +Z, which is forward for either arm.
    const float s = b.height / 1.7f;
    std::vector<Sdf> parts = {
        SdfRoundBox({0, -0.045f * s, 0}, {0.012f * s, 0.04f * s, 0.038f * s}, 0.011f * s),
        SdfCapsule({0, -0.08f * s, 0.02f * s}, {-0.004f * s, -0.145f * s, 0.012f * s}, 0.009f * s, 0.007f * s),
        SdfCapsule({0, -0.08f * s, -0.02f * s}, {-0.004f * s, -0.13f * s, -0.018f * s}, 0.008f * s, 0.0065f * s),
        SdfCapsule({0, -0.082f * s, 0.0f}, {-0.006f * s, -0.15f * s, -0.002f * s}, 0.009f * s, 0.007f * s),
        SdfCapsule({0, -0.03f * s, 0.03f * s}, {0, -0.085f * s, 0.045f * s}, 0.01f * s, 0.007f * s),  // thumb
        SdfCapsule({0, 0.01f * s, 0}, {0, -0.02f * s, 0}, b.foreR * 0.7f, 0.014f * s),
    };
    const Sdf shape = SmoothUnion(std::move(parts), 0.008f * s);
    return Mesh(shape, {-0.04f * s, -0.17f * s, -0.06f * s}, {0.04f * s, 0.03f, 0.07f * s}, 0.011f * s);
}

MeshData NeckMesh(const Build& b) {
    const BodyFrame& f = b.f;
    // Uses heights above the feet, like the chest. Both ends run past what shows, one into the
    // chest and one into the head.
    const Sdf shape = SdfCapsule({0, f.shoulderY - 0.06f, -0.005f}, {0, f.neckY + 0.04f, 0.005f}, b.neckR, b.neckR * 0.9f);
    const float r = b.neckR + 0.02f;
    return Mesh(shape, {-r, f.shoulderY - 0.06f - r, -r}, {r, f.neckY + 0.04f + r, r}, 0.024f);
}

// The head in its joint's space (the joint sits where the neck meets the skull): skull, jaw,
// cheeks, a nose, a brow over hollowed sockets, ears. The suited figure has no nose or mouth.
MeshData HeadMesh(PersonLook look, const Build& b) {
    const Vec3 r = b.headR;
    // The skull's centre. HairMesh, MaskMesh and BuildBody repeat this formula to place hair,
    // mask, eyes and mouth, so all four must change together. With r.y = 0.1 the centre is 0.088
    // above the joint and the skull starts 0.012 below it.
    const Vec3 c{0, r.y * 0.88f, 0.012f};
    const bool faceless = look == PersonLook::SuitedFigure;
    std::vector<Sdf> parts = {
        SdfEllipsoid(c, r),
        SdfEllipsoid({0, c.y - r.y * 0.45f, c.z + r.z * 0.2f}, {r.x * 0.78f, r.y * 0.55f, r.z * 0.75f}),  // jaw
    };
    for (float side : {-1.0f, 1.0f}) parts.push_back(SdfEllipsoid({side * r.x * 0.97f, c.y, c.z - r.z * 0.1f}, {r.x * 0.14f, r.y * 0.28f, r.z * 0.22f}));
    if (!faceless) {
        parts.push_back(SdfCapsule({0, c.y + r.y * 0.05f, c.z + r.z * 0.9f}, {0, c.y - r.y * 0.22f, c.z + r.z * 1.08f}, r.x * 0.07f, r.x * 0.12f));  // nose
        parts.push_back(SdfEllipsoid({0, c.y + r.y * 0.2f, c.z + r.z * 0.78f}, {r.x * 0.7f, r.y * 0.12f, r.z * 0.2f}));                            // brow
    }
    Sdf shape = SmoothUnion(std::move(parts), 0.015f);
    // Socket radius as a share of the head's half width: 0.08 * 0.26 = 0.021 for the suited figure
    // against 0.074 * 0.16 = 0.012 for the Neighbour. The sockets' 0.38 and 0.07 are the offsets
    // BuildBody gives the eyes.
    const float sock = faceless ? 0.26f : 0.16f;
    for (float side : {-1.0f, 1.0f})
        shape = SmoothSubtract(shape, SdfSphere({side * r.x * 0.38f, c.y + r.y * 0.07f, c.z + r.z * 0.98f}, r.x * sock), 0.012f);
    if (!faceless)
        shape = SmoothSubtract(shape, SdfEllipsoid({0, c.y - r.y * 0.48f, c.z + r.z * 0.92f}, {r.x * 0.28f, r.y * 0.025f, r.z * 0.1f}), 0.004f);
    // A quarter more than the skull on each side, enough for the ears, which reach 1.11 times r.x,
    // and for the nose.
    const Vec3 m = r * 1.25f;
    return Mesh(shape, {-m.x, -0.04f, c.z - m.z}, {m.x, c.y + m.y, c.z + m.z}, 0.011f);
}

// Hair for the look, over the skull: short, tied in a bun, long over the face, or a hood.
MeshData HairMesh(PersonLook look, const Build& b) {
    const Vec3 r = b.headR;
    const Vec3 c{0, r.y * 0.88f, 0.012f};
    // Five to eight percent larger than the skull, so the hair lies over the skin without the two
    // surfaces meeting.
    const Sdf cap = SdfEllipsoid({0, c.y + r.y * 0.06f, c.z - r.z * 0.04f}, r * Vec3(1.08f, 1.05f, 1.08f));
    // Cut the face free under the hairline and the neck free under the back of the skull.
    auto trimmed = [&](float hairline, float nape) {
        // The block's top edge lies at `hairline` above the skull's centre, so whatever is in
        // front and below it goes. It starts 0.4 of r.z forward of the centre, which leaves the
        // hair at the sides.
        Sdf s = SmoothSubtract(cap, SdfRoundBox({0, c.y + hairline - r.y, c.z + r.z * 1.2f}, {r.x * 1.3f, r.y, r.z * 0.8f}, 0.02f), 0.02f);
        return SmoothSubtract(s, SdfRoundBox({0, c.y + nape - r.y * 1.2f, c.z - r.z * 0.4f}, {r.x * 1.3f, r.y * 1.2f, r.z * 1.2f}, 0.03f), 0.02f);
    };
    Sdf shape;
    // Bounds for a short cut. A case whose hair goes further has to widen them, or the mesh is
    // clipped.
    float bottom = -0.02f, front = c.z + r.z * 1.3f, back = c.z - r.z * 1.8f, wide = r.x * 1.3f, cell = 0.013f;
    switch (look) {
        case PersonLook::Neighbour:
            shape = SmoothUnion({trimmed(r.y * 0.42f, -r.y * 0.05f),
                                 SdfEllipsoid({0, c.y + r.y * 0.3f, c.z - r.z * 1.1f}, {r.x * 0.5f, r.y * 0.42f, r.z * 0.42f}),  // the bun
                                 SdfCapsule({0, c.y + r.y * 0.25f, c.z - r.z * 0.8f}, {0, c.y + r.y * 0.32f, c.z - r.z * 1.05f}, r.x * 0.3f, r.x * 0.3f)},
                                0.02f);
            shape = SdfWrinkle(shape, 0.0025f, 70, 21);
            // The bun reaches 1.1 + 0.42 = 1.52 times r.z behind the centre, so 1.7 holds it.
            back = c.z - r.z * 1.7f;
            break;
        case PersonLook::PaleWoman:
        case PersonLook::Girl: {
            // Parted in the middle, hanging straight down in front of the face and down the back.
            const float drop = look == PersonLook::Girl ? 0.26f : 0.42f;
            std::vector<Sdf> parts = {cap,
                                      SdfRoundBox({0, c.y - drop * 0.5f + r.y * 0.2f, c.z + r.z * 1.1f}, {r.x * 0.9f, drop * 0.5f + r.y * 0.25f, r.z * 0.12f}, r.z * 0.1f),
                                      SdfRoundBox({0, c.y - drop * 0.45f, c.z - r.z * 1.25f}, {r.x * 1.1f, drop * 0.55f + r.y * 0.2f, r.z * 0.3f}, r.z * 0.2f)};
            for (float side : {-1.0f, 1.0f})
                parts.push_back(SdfCapsule({side * r.x * 0.9f, c.y, c.z}, {side * r.x * 0.95f, c.y - drop * 0.7f, c.z + r.z * 0.3f}, r.x * 0.25f, r.x * 0.18f));
            shape = SdfWrinkle(SmoothUnion(std::move(parts), 0.025f), 0.004f, 45, look == PersonLook::Girl ? 31u : 29u);
            // The back panel ends at `drop` plus 0.2 of r.y below the centre, so 0.6 leaves room.
            // For the pale woman that is 0.44 against 0.48.
            bottom = c.y - drop - r.y * 0.6f;
            front = c.z + r.z * 1.45f;
            wide = r.x * 1.4f;
            // A coarser cell, since this hair fills a far taller box than a short cut does.
            cell = 0.016f;
            break;
        }
        case PersonLook::SuitedFigure:
            shape = trimmed(r.y * 0.5f, r.y * 0.1f);
            break;
        case PersonLook::MaskedMan:
            // A hood: round the head and down onto the shoulders, open at the face.
            shape = SmoothUnion(SdfEllipsoid({0, c.y, c.z - r.z * 0.1f}, r * Vec3(1.22f, 1.18f, 1.22f)),
                                SdfCapsule({0, c.y - r.y * 0.5f, c.z - r.z * 0.3f}, {0, -0.08f, -r.z * 0.2f}, r.x * 1.15f, r.x * 1.5f), 0.04f);
            shape = SmoothSubtract(shape, SdfEllipsoid({0, c.y - r.y * 0.12f, c.z + r.z * 1.05f}, {r.x * 0.8f, r.y * 0.85f, r.z * 0.55f}), 0.02f);
            // Hollows the hood out to just over the skull's size, so the head fits inside and the
            // hood is a wall around it.
            shape = SmoothSubtract(shape, SdfEllipsoid(c, r * 1.02f), 0.01f);
            shape = SdfWrinkle(shape, 0.003f, 35, 17);
            bottom = -0.12f;
            wide = r.x * 1.8f;
            back = c.z - r.z * 1.6f;
            cell = 0.012f;
            break;
        case PersonLook::Man:
        case PersonLook::Plain:
        default:
            shape = SdfWrinkle(trimmed(r.y * 0.45f, r.y * 0.05f), 0.002f, 80, 11);
            break;
    }
    return Mesh(shape, {-wide, bottom - 0.02f, back}, {wide, c.y + r.y * 1.3f, front}, cell);
}

// A pale mask over the face, holes for the eyes, a slit for the mouth.
MeshData MaskMesh(const Build& b) {
    const Vec3 r = b.headR;
    const Vec3 c{0, r.y * 0.88f, 0.012f};
    const Sdf outer = SdfEllipsoid({0, c.y - r.y * 0.1f, c.z + 0.004f}, r * Vec3(1.02f, 1.02f, 1.08f));
    const Sdf inner = SdfEllipsoid({0, c.y - r.y * 0.1f, c.z - 0.004f}, r * Vec3(0.98f, 0.98f, 1.02f));
    // Subtracting the inner ellipsoid leaves a shell. The two are shifted apart along z, so it is
    // thickest in front: 0.008 + 0.06 * 0.098, about 0.014. The second shape is a half space that
    // keeps what lies more than 0.02 in front of the skull's centre.
    Sdf shell = Intersect(SmoothSubtract(outer, inner, 0), [c](Vec3 p) { return c.z + 0.02f - p.z; });
    shell = Intersect(shell, SdfEllipsoid({0, c.y - r.y * 0.1f, c.z + r.z}, {r.x * 0.95f, r.y * 0.95f, r.z * 0.9f}));
    // The holes share the 0.38 and 0.07 offsets with the sockets and the eyes, so the eyes show
    // through them.
    for (float side : {-1.0f, 1.0f})
        shell = SmoothSubtract(shell, SdfEllipsoid({side * r.x * 0.38f, c.y + r.y * 0.07f, c.z + r.z}, {r.x * 0.17f, r.y * 0.09f, r.z * 0.3f}), 0.004f);
    shell = SmoothSubtract(shell, SdfEllipsoid({0, c.y - r.y * 0.5f, c.z + r.z}, {r.x * 0.22f, r.y * 0.025f, r.z * 0.3f}), 0.003f);
    const Vec3 m = r * 1.2f;
    return Mesh(shell, {-m.x, c.y - m.y, c.z}, {m.x, c.y + m.y, c.z + m.z}, 0.007f);
}

// A white shirt collar round the neck, above the jacket.
MeshData CollarMesh(const Build& b) {
    const BodyFrame& f = b.f;
    const Sdf shape = SdfCapsule({0, f.shoulderY - 0.01f, 0}, {0, f.shoulderY + 0.04f, 0.004f}, b.neckR * 1.18f, b.neckR * 1.08f);
    // Longer than the collar at both ends, so the subtraction leaves an open tube. At 1.02 times
    // neckR it also clears the neck, with a wall of 0.16 * 0.05 = 0.008 at the base.
    const Sdf hollow = SdfCapsule({0, f.shoulderY - 0.05f, 0}, {0, f.shoulderY + 0.08f, 0.004f}, b.neckR * 1.02f, b.neckR * 1.0f);
    const Sdf shape2 = SmoothSubtract(shape, hollow, 0);
    const float w = b.neckR * 1.5f + 0.05f;
    return Mesh(shape2, {-w, f.shoulderY - 0.24f, -w}, {w, f.shoulderY + 0.08f, b.chestD + 0.06f}, 0.01f);
}

// A bare pivot without a mesh. Its name becomes part of the path by which animation clips find it.
Object& Joint(Scene& s, Object& parent, const char* name, Vec3 at) {
    Object& o = s.Create(name, &parent);
    o.SetLocalPosition(at);
    return o;
}

// The mesh starts at the parent's origin; callers move the shoe and the hand to the end of their
// limb afterwards.
Object& Part(Scene& s, Object& parent, const char* name, MeshHandle mesh, Color colour, Surface surface, float scale = 3,
             bool shadow = true) {
    Object& o = s.Create(name, &parent);
    auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), colour, surface);
    r.surfaceScale = scale;
    r.castShadows = shadow;
    return o;
}

Color Darker(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

}  // namespace

// These names go into the mesh cache keys, so two looks must not share one. Leaving `default` out
// lets the compiler warn about a look that has no name; the last return catches values outside the
// enum.
const char* LookName(PersonLook look) {
    switch (look) {
        case PersonLook::Plain: return "plain";
        case PersonLook::Neighbour: return "neighbour";
        case PersonLook::PaleWoman: return "pale woman";
        case PersonLook::Girl: return "girl";
        case PersonLook::Man: return "man";
        case PersonLook::SuitedFigure: return "suited figure";
        case PersonLook::MaskedMan: return "masked man";
    }
    return "plain";
}

float LookHeight(PersonLook look) { return LookBuild(look).height; }
BodyFrame LookFrame(PersonLook look) { return LookBuild(look).f; }

// The order is skin, top, bottom, hair. Plain has no row of its own and takes the defaults of
// BodyColours.
BodyColours LookColours(PersonLook look) {
    switch (look) {
        case PersonLook::Neighbour: return {{0.78f, 0.62f, 0.52f, 1}, {0.42f, 0.1f, 0.12f, 1}, {0.22f, 0.22f, 0.26f, 1}, {0.3f, 0.17f, 0.08f, 1}};
        case PersonLook::PaleWoman: return {{0.7f, 0.71f, 0.7f, 1}, {0.62f, 0.62f, 0.6f, 1}, {0.62f, 0.62f, 0.6f, 1}, {0.02f, 0.02f, 0.02f, 1}};
        case PersonLook::Girl: return {{0.74f, 0.74f, 0.72f, 1}, {0.7f, 0.7f, 0.68f, 1}, {0.7f, 0.7f, 0.68f, 1}, {0.02f, 0.02f, 0.02f, 1}};
        case PersonLook::Man: return {{0.7f, 0.55f, 0.45f, 1}, {0.1f, 0.1f, 0.11f, 1}, {0.08f, 0.08f, 0.09f, 1}, {0.06f, 0.05f, 0.04f, 1}};
        case PersonLook::SuitedFigure: return {{0.62f, 0.6f, 0.58f, 1}, {0.04f, 0.04f, 0.05f, 1}, {0.04f, 0.04f, 0.05f, 1}, {0.03f, 0.03f, 0.03f, 1}};
        case PersonLook::MaskedMan: return {{0.66f, 0.52f, 0.44f, 1}, {0.08f, 0.08f, 0.08f, 1}, {0.1f, 0.1f, 0.11f, 1}, {0.08f, 0.08f, 0.08f, 1}};
        case PersonLook::Plain:
        default: return {};
    }
}

BodyJoints BuildBody(Scene& s, Object& root, PersonLook look, float height, const BodyColours& col) {
    const Build b = LookBuild(look);
    const BodyFrame& f = b.f;
    BodyJoints j;
    Object& body = Joint(s, root, "Body", {0, 0, 0});
    // The scale sits on the body and not on the root, so colliders and other components on the
    // root keep their own sizes. Below this point measures are in the look's own units. Callers
    // must pass a height above 0.
    body.SetLocalScale(Vec3(height / b.height));
    j.body = &body;
    const Color shoe{0.07f, 0.06f, 0.06f, 1};
    const Color legs = b.skirtHem > 0 ? col.skin : col.bottom;
    const Color sleeve = b.bareArms ? col.skin : col.top;
    const Surface sleeveSurface = b.bareArms ? Surface::Skin : Surface::Cloth;

    // A skirt comes with the chest mesh and hides this region, so the hips are made for trousers
    // alone.
    if (b.skirtHem <= 0) Part(s, body, "Hips", Cached(look, "hips", [&] { return HipsMesh(b); }), col.bottom, Surface::Cloth);
    // Only the trunk, the head and the hair cast shadows: they make the outline on the wall, and
    // the limbs' shadows cost more than they show.
    const MeshHandle thigh = Cached(look, "thigh", [&] { return ThighMesh(b); });
    const MeshHandle shin = Cached(look, "shin", [&] { return ShinMesh(b); });
    const MeshHandle shoeMesh = Cached(look, "shoe", [&] { return ShoeMesh(b); });
    // Left is -X. Both legs use the same meshes, which are symmetrical, so nothing has to be
    // mirrored.
    for (int side : {-1, 1}) {
        const float x = f.legX * static_cast<float>(side);
        Object& leg = Joint(s, body, side < 0 ? "LegL" : "LegR", {x, f.hipY, 0});
        Part(s, leg, "Thigh", thigh, legs, b.skirtHem > 0 ? Surface::Skin : Surface::Cloth, 3, false);
        // The offset is the thigh's length downwards, the same difference ThighMesh uses.
        Object& knee = Joint(s, leg, "Knee", {0, f.kneeY - f.hipY, 0});
        Part(s, knee, "Shin", shin, legs, b.skirtHem > 0 ? Surface::Skin : Surface::Cloth, 3, false);
        Object& foot = Part(s, knee, "Shoe", shoeMesh, shoe, Surface::Plastic, 6, false);
        // Hip, knee and ankle offsets add up to the ankle's height, and the shoe reaches down by
        // that height, so the sole rests at 0, the root's origin.
        foot.SetLocalPosition({0, f.ankleY - f.kneeY, 0});
    }

    // The pivot is at the feet, not the waist. Turning it about Y twists the trunk in place, but
    // tilting it would swing the chest in an arc from the floor.
    Object& spine = Joint(s, body, "Spine", {0, 0, 0});
    j.spine = &spine;
    Part(s, spine, "Chest", Cached(look, "chest", [&] { return ChestMesh(look, b); }), col.top, Surface::Cloth, 2.5f);
    if (look == PersonLook::SuitedFigure)
        Part(s, spine, "Collar", Cached(look, "collar", [&] { return CollarMesh(b); }), {0.62f, 0.62f, 0.6f, 1}, Surface::Cloth);
    Part(s, spine, "Neck", Cached(look, "neck", [&] { return NeckMesh(b); }), col.skin, Surface::Skin, 3, false);
    const MeshHandle upper = Cached(look, "upper arm", [&] { return UpperArmMesh(b); });
    const MeshHandle fore = Cached(look, "forearm", [&] { return ForearmMesh(b); });
    const MeshHandle hand = Cached(look, "hand", [&] { return HandMesh(b); });
    for (int side : {-1, 1}) {
        const float sx = static_cast<float>(side);
        Object& arm = Joint(s, spine, side < 0 ? "ArmL" : "ArmR", {f.shoulderX * sx, f.shoulderY - b.armR * 0.6f, 0});
        Part(s, arm, "UpperArm", upper, sleeve, sleeveSurface, 3, false);
        Object& elbow = Joint(s, arm, "Elbow", {0, -f.upperArm, 0});
        // The idle clip keys the same -8, so an animated person does not change pose at the start;
        // figures without an animator simply keep this one.
        elbow.SetLocalRotation(EulerDeg(-8, 0, 0));  // arms hang a little bent
        Part(s, elbow, "Forearm", fore, sleeve, sleeveSurface, 3, false);
        Object& h = Part(s, elbow, "Hand", hand, col.skin, Surface::Skin, 3, false);
        h.SetLocalPosition({0, -f.forearm, 0});
    }

    // The head hangs from the body, not the spine, so it keeps its own way when the spine turns.
    Object& head = Joint(s, body, "Head", {0, f.neckY, 0});
    j.head = &head;
    const Vec3 r = b.headR;
    const Vec3 c{0, r.y * 0.88f, 0.012f};
    const bool pale = look == PersonLook::PaleWoman || look == PersonLook::Girl;
    Object& face = Part(s, head, "Face", Cached(look, "head", [&] { return HeadMesh(look, b); }), col.skin, Surface::Skin, 4);
    if (pale) {
        // Her skin gives back a little cold light of its own.
        auto* fr = face.Get<MeshRenderer>();
        fr->emission = {0.6f, 0.65f, 0.7f, 1};
        fr->emissionStrength = 0.12f;
    }
    // The mouth lies at the height of the slit in HeadMesh. The suited figure has no slit, and the
    // mask covers the masked man's.
    if (look != PersonLook::SuitedFigure && look != PersonLook::MaskedMan) {
        Object& mouth = s.Create("Mouth", &head);
        mouth.SetLocalPosition({0, c.y - r.y * 0.48f, c.z + r.z * 0.86f});
        mouth.SetLocalScale({r.x * 0.5f, r.y * 0.04f, 0.01f});
        mouth.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{col.skin.r * 0.55f, col.skin.g * 0.33f, col.skin.b * 0.33f, 1}, Surface::Skin)
            .castShadows = false;
    }
    // The masked man's "hair" is his hood, so it takes the colour of his top, slightly darkened,
    // and a cloth surface.
    Part(s, head, "Hair", Cached(look, "hair", [&] { return HairMesh(look, b); }),
         look == PersonLook::MaskedMan ? Darker(col.top, 0.9f) : col.hair, look == PersonLook::MaskedMan ? Surface::Cloth : Surface::Fabric, 6);
    if (look == PersonLook::MaskedMan)
        Part(s, head, "Mask", Cached(look, "mask", [&] { return MaskMesh(b); }), {0.78f, 0.76f, 0.7f, 1}, Surface::Ceramic, 3);
    // Eyes: a wet dark ball in each socket that catches the flashlight. The suited figure's sit
    // deep in the hollows, two points and nothing else.
    const bool deep = look == PersonLook::SuitedFigure;
    for (int side : {-1, 1}) {
        const float sx = static_cast<float>(side);
        Object& eye = s.Create(side < 0 ? "EyeL" : "EyeR", &head);
        // The socket centres lie at 0.98 of r.z; the eyes sit behind them, at 0.86, or at 0.72 for
        // the suited figure.
        eye.SetLocalPosition({sx * r.x * 0.38f, c.y + r.y * 0.07f, c.z + r.z * (deep ? 0.72f : 0.86f)});
        // Index 0 is the left eye and 1 the right; AddMotion copies them to the animator in this
        // order.
        j.eyes[side < 0 ? 0 : 1] = &eye;
        if (!deep) {
            Object& white = s.Create("White", &eye);
            white.SetLocalScale(Vec3(r.x * 0.26f, r.x * 0.17f, r.x * 0.18f));
            auto& wr = white.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.5f, 0.48f, 0.44f, 1}, Surface::Ceramic);
            wr.castShadows = false;
        }
        Object& iris = s.Create("Iris", &eye);
        // The iris sits in front of the eye's pivot, so turning the eye moves it across the white.
        // It hangs from the eye and not from the white, whose uneven scale would squash it.
        iris.SetLocalPosition({0, 0, r.x * (deep ? 0.02f : 0.075f)});
        iris.SetLocalScale(Vec3(r.x * (deep ? 0.12f : 0.16f), r.x * (deep ? 0.1f : 0.16f), r.x * 0.08f));
        auto& ir = iris.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.03f, 0.025f, 0.02f, 1}, Surface::Glass);
        ir.castShadows = false;
    }
    // Hangs from the head, so the point a conversation's camera aims at moves with it. It lies
    // level with the skull's centre, slightly forward.
    j.camTarget = &Joint(s, head, "Cam Target", {0, c.y, 0.05f});
    return j;
}

}  // namespace ll
