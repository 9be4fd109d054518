// Scene files of every layout, built byte by byte from the format tables.
#include "platform/Messages.h"
#include "platform/ProcessSignals.h"
#include "scene/CCentigrade.h"
#include "scene/Globals.h"
#include "scene/SceneFile.h"
#include "support/Bytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace {

// Each test starts and ends on a cleared scene, and TearDown also puts back the frame, frame-rate
// and file-version globals, which a read or write changes (reads set the frame rate and file
// version, as ExpectSettings shows), so that no test sees another's values.
class SceneFile : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override
    {
        Clear();
        g_lastFrame = 100;
        g_frameRate = 30.0f;
        g_fileVersion = 0.0f;
    }
    // Besides ResetScene, clears the material maps, loaded models and model path explicitly,
    // because the tests check exactly these after a read and must not see leftovers from
    // BuildScene or an earlier read.
    static void Clear()
    {
        g_scene.ResetScene();
        g_scene.m_materialMaps.clear();
        g_scene.m_loadedModels.clear();
        g_scene.m_modelPath.clear();
    }
    // Success and an empty error must go together, so a read that fails silently or succeeds with
    // a message fails the test.
    static bool Read(const Bytes& b)
    {
        std::string error;
        const bool ok = scenefile::ReadSceneBytes(b.data.data(), b.data.size(), error);
        EXPECT_EQ(ok, error.empty()) << error;
        return ok;
    }
};

// Writers for the records of each layout.
Bytes Head(float version) { return std::move(Bytes().f32(24.0f).f32(version)); }

// A vector is 16 bytes below 3.0 (x, y, z, bone index) and 20 bytes from 3.0 on, where the weight
// follows; a reader of a 2.9 file gets no weight, and the test expects 1.0 there.
void OldVector(Bytes& b, float version, float x, float y, float z, std::int32_t bone, float weight)
{
    b.f32(x).f32(y).f32(z).i32(bone);
    if (version >= 3.0f)
        b.f32(weight);
}

// Below 3.31 a sample is three old vectors (translate, rotate, scale) with bone -1 and weight 1;
// from 3.31 on it is nine bare floats. Either way the values run base to base + 8 in that order,
// which ExpectSample and SetSample rely on. Version 3.31 itself takes the nine-float branch
// because the test is strict.
void Sample(Bytes& b, float version, float base, bool key)
{
    if (version < 3.31f) {
        OldVector(b, version, base, base + 1, base + 2, -1, 1.0f);
        OldVector(b, version, base + 3, base + 4, base + 5, -1, 1.0f);
        OldVector(b, version, base + 6, base + 7, base + 8, -1, 1.0f);
    } else {
        for (int i = 0; i < 9; ++i)
            b.f32(base + i);
    }
    b.boolean(key);
}

// The field order (colour, then diffuse 0.9, ambient 0.5, emissive 0.6, specular 0.7, power 12,
// then texture, alpha-plane and bump names) matches what BuildScene sets on the Skin material.
void OldMaterial(Bytes& b, std::int32_t id, const std::string& name)
{
    b.i32(id).str(name).f32(0.1f).f32(0.2f).f32(0.3f).f32(0.4f);
    b.f32(0.9f).f32(0.5f).f32(0.6f).f32(0.7f).f32(12.0f);
    b.str("tex\\a.png").str("alpha.png").str("bump.png");
}

// The common rows 3 to 11 (bone count through weight-map range) of every layout.
void Settings(Bytes& b, float version, std::int32_t bones)
{
    // After the bone count come 77 (read into m_reserved), 5 (the next material id, which the
    // reader leaves at 0), and zoom 150.
    b.i32(bones).i32(77).i32(5).f32(150.0f);
    b.i32(2).str("Walk").str("\x91\x96\x82\xE9");  // 走る
    b.u32(0x00332211);
    // Material maps: count 2, then a map of size 2 holding {0, 1} and a map of size 1 holding {1},
    // giving {{0, 1}, {1}}.
    b.i32(2).i32(2).i32(0).i32(1).i32(1).i32(1);
    // The smoothing angle exists only from 3.32; for older files ExpectSettings expects 89.5
    // instead.
    if (version >= 3.32f)
        b.f32(45.0f);
    // The weight-map range exists only from 3.0; for older files it reads as 0.
    if (version >= 3.0f)
        b.i32(3);
}

// A file of version 3.31 or below: two models, one old material, one bone with two
// animations.
Bytes OldFile(float version)
{
    Bytes b = Head(version);
    b.i32(1);  // model count
    b.i32(1);  // old material count
    Settings(b, version, 1);
    // The model.
    b.i32(9).str("Body").i32(2).i32(1).i32(1).f32(30.0f);
    // The first vertex carries bone 0 and weight 0.5. The test expects 0.5 only from 3.0 on,
    // because older vectors store no weight.
    OldVector(b, version, 1, 2, 3, 0, 0.5f);
    OldVector(b, version, 4, 5, 6, -1, 1.0f);
    // The face record is written in full, yet the test expects m_faces to stay empty after the
    // read.
    b.i32(0).i32(3).i32(0).i32(1).i32(1).i32(1).f32(0.5f).f32(0.25f);  // a face: material, 3 indices, 1 UV
    // The camera.
    Sample(b, version, 100.0f, false);
    OldMaterial(b, 4, "Skin");
    // The bone.
    b.str("Arm").i32(0).i32(-1).i32(11).i32(12);
    // Two animations, the first holding two samples.
    b.i32(2).i32(2);
    Sample(b, version, 1.0f, true);
    Sample(b, version, 20.0f, false);
    b.i32(0);  // second animation stored empty
    // Head and tail positions follow the animations. The test checks head x = 7 and tail z = 12.
    OldVector(b, version, 7, 8, 9, -1, 1.0f);
    OldVector(b, version, 10, 11, 12, -1, 1.0f);
    return b;
}

void ExpectSettings(float version)
{
    EXPECT_EQ(g_frameRate, 24.0f);
    EXPECT_EQ(g_fileVersion, version);
    EXPECT_EQ(g_scene.m_reserved, 77);
    EXPECT_EQ(g_scene.m_nextMaterialId, 0);  // read, then numbered again by the model reader
    EXPECT_EQ(g_scene.m_zoom, 150.0f);
    EXPECT_EQ(g_scene.m_animationNames, (std::vector<std::string>{"Walk", "\x91\x96\x82\xE9"}));
    EXPECT_EQ(g_scene.m_backgroundColor, 0x00332211u);
    EXPECT_EQ(g_scene.m_materialMaps, (std::vector<std::vector<std::int32_t>>{{0, 1}, {1}}));
    EXPECT_EQ(g_scene.m_smoothingAngle, version >= 3.32f ? 45.0f : 89.5f);
    EXPECT_EQ(g_scene.m_weightMapRange, version >= 3.0f ? 3 : 0);
}

// Checks five of the nine floats, at offsets 0, 2, 4, 6 and 8, which covers each of translate,
// rotate and scale.
void ExpectSample(const CAnimation& s, float base, bool key)
{
    EXPECT_EQ(s.m_translate.m_x, base);
    EXPECT_EQ(s.m_translate.m_z, base + 2);
    EXPECT_EQ(s.m_rotate.m_y, base + 4);
    EXPECT_EQ(s.m_scale.m_x, base + 6);
    EXPECT_EQ(s.m_scale.m_z, base + 8);
    EXPECT_EQ(s.m_key, key);
}

}  // namespace

TEST_F(SceneFile, OldLayoutsReadFieldByField)
{
    // 2.9 has no weights, 3.0 adds them, 3.3 still uses old vectors, and 3.31 is the first with
    // nine-float samples. Clear resets the scene on each pass, so the loop's iterations stay
    // independent.
    for (float version : {2.9f, 3.0f, 3.3f, 3.31f}) {
        SCOPED_TRACE(version);
        Clear();
        // These two materials and the model path below are planted so the read can be shown to
        // discard the former and keep the latter.
        g_scene.m_materials.resize(2);  // old files discard their materials
        g_scene.m_modelPath = "kept.mqo";
        ASSERT_TRUE(Read(OldFile(version)));
        ExpectSettings(version);
        EXPECT_EQ(g_scene.m_modelPath, "kept.mqo");
        EXPECT_TRUE(g_scene.m_materials.empty());

        ASSERT_EQ(g_scene.m_loadedModels.size(), 1u);
        const CModel& model = g_scene.m_loadedModels[0];
        EXPECT_EQ(model.m_legacyValue, 9);
        EXPECT_EQ(model.m_name, "Body");
        EXPECT_EQ(model.m_mirrorAxis, 1);
        EXPECT_EQ(model.m_smoothingAngle, 30.0f);
        EXPECT_TRUE(model.m_faces.empty());
        ASSERT_EQ(model.m_vertices.size(), 2u);
        EXPECT_EQ(model.m_vertices[0].m_x, 1);
        EXPECT_EQ(model.m_vertices[0].m_z, 3);
        EXPECT_EQ(model.m_vertices[0].m_boneIndex, 0);
        EXPECT_EQ(model.m_vertices[0].m_weight, version >= 3.0f ? 0.5f : 1.0f);

        ExpectSample(g_scene.m_camera, 100.0f, false);

        ASSERT_EQ(g_scene.m_bones.size(), 1u);
        const CBone& bone = g_scene.m_bones[0];
        EXPECT_EQ(bone.m_name, "Arm");
        EXPECT_EQ(bone.m_parent, -1);
        EXPECT_EQ(bone.m_headVertex, 11);
        EXPECT_EQ(bone.m_tailVertex, 12);
        EXPECT_EQ(bone.m_head.m_x, 7);
        EXPECT_EQ(bone.m_tail.m_z, 12);
        ASSERT_EQ(bone.m_animations.size(), 2u);
        ASSERT_EQ(bone.m_animations[0].size(), 2u);
        ExpectSample(bone.m_animations[0][0], 1.0f, true);
        ExpectSample(bone.m_animations[0][1], 20.0f, false);
        // Stored empty: ten samples at their defaults, none a key.
        ASSERT_EQ(bone.m_animations[1].size(), 10u);
        EXPECT_FALSE(bone.m_animations[1][0].m_key);
        EXPECT_EQ(bone.m_animations[1][9].m_scale.m_y, 1.0f);
    }
}

// 3.32 up to 3.92 (exclusive): the model path instead of materials, and no material rows.
TEST_F(SceneFile, MiddleLayoutHasNoMaterials)
{
    // The path contains ソ, whose CP932 trail byte 0x5C equals a backslash; the test expects the
    // path back byte for byte.
    Bytes b = Head(3.5f);
    b.i32(1).str("C:\\\x83\x5C\\walk.mqo");  // ソ in the folder: trail byte 0x5C
    Settings(b, 3.5f, 1);
    // A middle-layout model stores only a bone index and weight per vertex: (1, 0.75) and (-1,
    // 1.0). Positions read back as 0 and the name as "Model".
    b.i32(2).i32(1).f32(0.75f).i32(-1).f32(1.0f);  // model: two vertices, bone and weight each
    Sample(b, 3.5f, 100.0f, true);
    b.str("Hip").i32(1).i32(1);
    Sample(b, 3.5f, 5.0f, true);

    // Three materials go in before the read, and the middle layout must leave them alone.
    g_scene.m_materials.resize(3);
    ASSERT_TRUE(Read(b));
    ExpectSettings(3.5f);
    EXPECT_EQ(g_scene.m_modelPath, "C:\\\x83\x5C\\walk.mqo");
    EXPECT_EQ(g_scene.m_materials.size(), 3u);  // whatever the scene held before
    ASSERT_EQ(g_scene.m_loadedModels.size(), 1u);
    EXPECT_EQ(g_scene.m_loadedModels[0].m_vertices[0].m_boneIndex, 1);
    EXPECT_EQ(g_scene.m_loadedModels[0].m_vertices[0].m_weight, 0.75f);
    EXPECT_EQ(g_scene.m_loadedModels[0].m_vertices[0].m_x, 0.0f);
    EXPECT_EQ(g_scene.m_loadedModels[0].m_name, "Model");
    ASSERT_EQ(g_scene.m_bones.size(), 1u);
    EXPECT_EQ(g_scene.m_bones[0].m_name, "Hip");
    // The bone id is not in the record, yet it reads as 0, its index.
    EXPECT_EQ(g_scene.m_bones[0].m_id, 0);
    ASSERT_EQ(g_scene.m_bones[0].m_animations[0].size(), 1u);
    ExpectSample(g_scene.m_bones[0].m_animations[0][0], 5.0f, true);
}

namespace {

// A 3.92 file exactly as the writer must produce it for the scene built in BuildScene().
Bytes NewFile()
{
    Bytes b = Head(3.92f);
    b.i32(1).str("walk.mqo");
    Settings(b, 3.92f, 2);
    b.i32(1);  // material count
    // Three vertices: (0, 1.0), (1, 0.5) and (-1, 1.0), matching BuildScene. Vertex 2's x of 99 is
    // not written, since only the bone index and weight are stored.
    b.i32(3).i32(0).f32(1.0f).i32(1).f32(0.5f).i32(-1).f32(1.0f);
    Sample(b, 3.92f, 100.0f, false);
    OldMaterial(b, 4, "Skin");
    // From 3.92 a material also stores the toon colour and toon texture name.
    b.f32(0.25f).f32(0.5f).f32(0.75f).str("toon.bmp");
    // Root has one animation of two samples; the second bone has two animations of one sample
    // each.
    b.str("Root").i32(1).i32(2);
    Sample(b, 3.92f, 1.0f, true);
    Sample(b, 3.92f, 20.0f, false);
    b.str("\x95\x5C").i32(2).i32(1);  // 表
    Sample(b, 3.92f, 3.0f, true);
    b.i32(1);
    Sample(b, 3.92f, 4.0f, true);
    return b;
}

void SetSample(CAnimation& s, float base, bool key)
{
    s.m_translate = CVector(base, base + 1, base + 2);
    s.m_rotate = CVector(base + 3, base + 4, base + 5);
    s.m_scale = CVector(base + 6, base + 7, base + 8);
    s.m_key = key;
}

void BuildScene()
{
    g_frameRate = 24.0f;
    g_scene.m_modelPath = "walk.mqo";
    g_scene.m_reserved = 77;
    // Written as 5, although a read leaves it at 0. Tests that compare written bytes after a read
    // set it back to 5.
    g_scene.m_nextMaterialId = 5;
    g_scene.m_zoom = 150.0f;
    g_scene.m_animationNames = {"Walk", "\x91\x96\x82\xE9"};
    g_scene.m_backgroundColor = 0x00332211;
    g_scene.m_materialMaps = {{0, 1}, {1}};
    g_scene.m_smoothingAngle = 45.0f;
    g_scene.m_weightMapRange = 3;
    g_scene.m_models.resize(1);
    g_scene.m_models[0].m_vertices.resize(3);
    g_scene.m_models[0].m_vertices[0].m_boneIndex = 0;
    g_scene.m_models[0].m_vertices[1].m_boneIndex = 1;
    g_scene.m_models[0].m_vertices[1].m_weight = 0.5f;
    g_scene.m_models[0].m_vertices[2].m_x = 99.0f;  // geometry never travels in new files
    SetSample(g_scene.m_camera, 100.0f, false);
    // The constructor argument gives the material the id 4, which NewFile writes first.
    CMaterial skin(4);
    skin.m_name = "Skin";
    skin.m_color = {0.1f, 0.2f, 0.3f, 0.4f};
    skin.m_diffuse = 0.9f;
    skin.m_ambient = 0.5f;
    skin.m_emissive = 0.6f;
    skin.m_specular = 0.7f;
    skin.m_power = 12.0f;
    skin.m_texture = "tex\\a.png";
    skin.m_alphaPlane = "alpha.png";
    skin.m_bump = "bump.png";
    skin.m_toonColor = {0.25f, 0.5f, 0.75f};
    skin.m_toonTexture = "toon.bmp";
    g_scene.m_materials = {skin};
    g_scene.m_bones.resize(2);
    g_scene.m_bones[0].m_name = "Root";
    g_scene.m_bones[0].m_animations = {std::vector<CAnimation>(2)};
    SetSample(g_scene.m_bones[0].m_animations[0][0], 1.0f, true);
    SetSample(g_scene.m_bones[0].m_animations[0][1], 20.0f, false);
    g_scene.m_bones[1].m_name = "\x95\x5C";
    g_scene.m_bones[1].m_animations = {std::vector<CAnimation>(1), std::vector<CAnimation>(1)};
    SetSample(g_scene.m_bones[1].m_animations[0][0], 3.0f, true);
    SetSample(g_scene.m_bones[1].m_animations[1][0], 4.0f, true);
}

}  // namespace

TEST_F(SceneFile, WritesTheNewestLayoutByteForByte)
{
    BuildScene();
    // The writer always produces 3.92, whatever version the scene was read as, and updates
    // g_fileVersion to match.
    g_fileVersion = 3.31f;
    EXPECT_EQ(scenefile::WriteSceneBytes(), NewFile().data);
    EXPECT_EQ(g_fileVersion, 3.92f);
}

TEST_F(SceneFile, NewLayoutReadsFieldByFieldAndWritesBackTheSameBytes)
{
    const Bytes file = NewFile();
    ASSERT_TRUE(Read(file));
    ExpectSettings(3.92f);
    ASSERT_EQ(g_scene.m_materials.size(), 1u);
    const CMaterial& m = g_scene.m_materials[0];
    EXPECT_EQ(m.m_id, 4);
    EXPECT_EQ(m.m_name, "Skin");
    EXPECT_EQ(m.m_color, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(m.m_power, 12.0f);
    EXPECT_EQ(m.m_texture, "tex\\a.png");
    EXPECT_EQ(m.m_bump, "bump.png");
    EXPECT_EQ(m.m_toonColor, (std::array<float, 3>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(m.m_toonTexture, "toon.bmp");
    ASSERT_EQ(g_scene.m_bones.size(), 2u);
    EXPECT_EQ(g_scene.m_bones[1].m_name, "\x95\x5C");
    EXPECT_EQ(g_scene.m_bones[1].m_id, 1);
    ASSERT_EQ(g_scene.m_loadedModels[0].m_vertices.size(), 3u);
    EXPECT_EQ(g_scene.m_loadedModels[0].m_vertices[1].m_weight, 0.5f);

    // The stored models come back as loaded models; put them where the writer looks.
    g_scene.m_models = g_scene.m_loadedModels;
    g_scene.m_nextMaterialId = 5;
    EXPECT_EQ(scenefile::WriteSceneBytes(), file.data);
}

TEST_F(SceneFile, SceneWithoutBonesOrModels)
{
    // The scene is still cleared from SetUp here, so these are the bytes of an empty scene.
    // Reading them over BuildScene's scene must replace its bones, models and materials.
    const std::vector<std::uint8_t> bytes = scenefile::WriteSceneBytes();
    BuildScene();
    std::string error;
    ASSERT_TRUE(scenefile::ReadSceneBytes(bytes.data(), bytes.size(), error));
    EXPECT_TRUE(g_scene.m_bones.empty());
    EXPECT_TRUE(g_scene.m_loadedModels.empty());
    EXPECT_TRUE(g_scene.m_materials.empty());
    EXPECT_EQ(g_scene.m_animationNames, (std::vector<std::string>{"Animation_0"}));
}

TEST_F(SceneFile, EmptyFileChangesNothing)
{
    BuildScene();
    std::string error;
    // A null pointer with size 0 counts as success and leaves the built scene untouched.
    EXPECT_TRUE(scenefile::ReadSceneBytes(nullptr, 0, error));
    EXPECT_EQ(g_scene.m_bones.size(), 2u);
    EXPECT_EQ(g_frameRate, 24.0f);
}

// Every proper prefix of a valid file is refused, and a refused file changes nothing.
TEST_F(SceneFile, EveryTruncationIsRefusedWithoutChangingTheScene)
{
    for (const Bytes& file : {NewFile(), OldFile(2.9f), OldFile(3.31f)}) {
        for (std::size_t size = 1; size < file.data.size(); ++size) {
            Clear();
            BuildScene();
            // 1.5 is a sentinel: if it survives, the refused read did not touch the file version.
            // Neither the frame rate nor anything else may change either.
            g_fileVersion = 1.5f;
            std::string error;
            ASSERT_FALSE(scenefile::ReadSceneBytes(file.data.data(), size, error)) << size;
            EXPECT_NE(error.find("at byte"), std::string::npos);
            EXPECT_EQ(g_scene.m_bones.size(), 2u) << size;
            EXPECT_EQ(g_scene.m_animationNames[0], "Walk") << size;
            EXPECT_EQ(g_scene.m_materials[0].m_name, "Skin") << size;
            EXPECT_TRUE(g_scene.m_loadedModels.empty()) << size;
            EXPECT_EQ(g_fileVersion, 1.5f) << size;
            EXPECT_EQ(g_frameRate, 24.0f) << size;
        }
    }
}

TEST_F(SceneFile, AbsurdCountsAreRefusedBeforeAllocating)
{
    // Patch counts in a valid file: the model count, the bone count and a name count.
    struct Patch {
        std::size_t offset;
        std::int32_t value;
    };
    // The model count sits at byte 8, after the two header floats. afterPath adds the 4-byte count
    // and the 1 + 8 bytes counted for the string "walk.mqo", landing on the bone count. Sixteen
    // bytes further (bones, 77, 5, zoom) lies the animation-name count.
    const std::size_t body = 8;
    const std::size_t afterPath = body + 4 + 1 + 8;
    for (const Patch& p : {Patch{body, -1}, Patch{body, 0x7FFFFFFF}, Patch{afterPath, -5},
                           Patch{afterPath, 100000000}, Patch{afterPath + 16, 0x40000000}}) {
        Bytes file = NewFile();
        std::memcpy(file.data.data() + p.offset, &p.value, 4);
        std::string error;
        EXPECT_FALSE(scenefile::ReadSceneBytes(file.data.data(), file.data.size(), error))
            << p.offset << " " << p.value;
    }
}

// Bones stored without animations are padded to every name when the scene is fitted: a file
// of 6,090 bytes naming 1,000 bones and 1,000 animations would ask for 101,000,000 samples.
TEST_F(SceneFile, BonesAndNamesThatWouldBePaddedBeyondTheLimitAreRefused)
{
    Bytes b = Head(3.92f);
    // Model count 0, empty path, 1000 bones, zeros, then 1000 empty animation names. Every bone
    // below is written with no animations, so it must be padded to all the names.
    b.i32(0).str("").i32(1000).i32(0).i32(0).f32(0.0f).i32(1000);
    for (int i = 0; i < 1000; ++i)
        b.str("");
    b.u32(0).i32(0).f32(0.0f).i32(0).i32(0);
    Sample(b, 3.92f, 0.0f, false);
    for (int i = 0; i < 1000; ++i)
        b.str("").i32(0);
    ASSERT_EQ(b.data.size(), 6090u);
    BuildScene();
    std::string error;
    EXPECT_FALSE(scenefile::ReadSceneBytes(b.data.data(), b.data.size(), error));
    // The refusal must name the padding limit, not a truncation, and leave the built scene's two
    // bones in place.
    EXPECT_NE(error.find("padded beyond the limit"), std::string::npos) << error;
    EXPECT_EQ(g_scene.m_bones.size(), 2u);
}

TEST_F(SceneFile, NegativeSampleCountReadsAsTenSamples)
{
    Bytes b = Head(3.92f);
    b.i32(0).str("");
    Settings(b, 3.92f, 1);
    b.i32(0);
    Sample(b, 3.92f, 0.0f, false);
    // The first animation's count of -7 and the second's count of 0 each end up as ten samples.
    b.str("Bone").i32(2).i32(-7).i32(0);
    ASSERT_TRUE(Read(b));
    const CBone& bone = g_scene.m_bones[0];
    ASSERT_EQ(bone.m_animations.size(), 2u);
    ASSERT_EQ(bone.m_animations[0].size(), 10u);
    EXPECT_TRUE(bone.m_animations[0][0].m_key);  // the constructor's samples remain
    ASSERT_EQ(bone.m_animations[1].size(), 10u);
    EXPECT_FALSE(bone.m_animations[1][0].m_key);
}

TEST_F(SceneFile, FilesOnDisk)
{
    testsupport::TempDir folder;
    // 表 in the file name: trail byte 0x5C.
    const std::string path = folder.Folder().string() + "/\x95\x5C.zlkx";
    BuildScene();
    std::string message;
    ASSERT_TRUE(scenefile::WriteSceneFile(path, message)) << message;
    const std::vector<std::uint8_t> written = testsupport::ReadBytes((folder.Folder() / "\xE8\xA1\xA8.zlkx").string());
    EXPECT_EQ(written, NewFile().data);

    Clear();
    ASSERT_TRUE(scenefile::ReadSceneFile(path, message)) << message;
    EXPECT_EQ(g_scene.m_bones.size(), 2u);

    // A file many times the reader's buffer, with samples and names across its seams, reads
    // back whole.
    g_scene.m_animationNames.assign(3000, std::string(300, 'n'));
    g_scene.m_bones[0].m_animations[0].resize(30000);
    g_scene.m_bones[0].m_animations[0][29999].m_rotate.m_y = 5.0f;
    // A read returns the next material id as 0, so it is set to 0 here for the later rewrite to
    // match these bytes.
    g_scene.m_nextMaterialId = 0;  // read back as 0
    ASSERT_TRUE(scenefile::WriteSceneFile(path, message)) << message;
    const std::vector<std::uint8_t> large = scenefile::WriteSceneBytes();
    EXPECT_EQ(testsupport::ReadBytes((folder.Folder() / "\xE8\xA1\xA8.zlkx").string()), large);
    Clear();
    ASSERT_TRUE(scenefile::ReadSceneFile(path, message)) << message;
    ASSERT_EQ(g_scene.m_bones[0].m_animations[0].size(), 30000u);
    EXPECT_EQ(g_scene.m_bones[0].m_animations[0][29999].m_rotate.m_y, 5.0f);
    EXPECT_EQ(scenefile::WriteSceneBytes(), large);

    // A malformed file: the message names it.
    testsupport::WriteBytes((folder.Folder() / "bad.zlkx").string(), {0, 0, 0xF0, 0x41, 0x48, 0xE1, 0x7A, 0x40, 0xFF});
    EXPECT_FALSE(scenefile::ReadSceneFile(folder.Folder().string() + "/bad.zlkx", message));
    EXPECT_EQ(message, folder.Folder().string() + "/bad.zlkx の形式が正しくありません。");
    EXPECT_FALSE(scenefile::ReadSceneFile(folder.Folder().string() + "/missing.zlkx", message));
    EXPECT_EQ(message, "ドキュメントを開くことに失敗しました。\n" + folder.Folder().string() +
                           "/missing.zlkx: ファイルが見つかりません。");
}

TEST_F(SceneFile, FailedSaveKeepsTheOldFile)
{
    testsupport::TempDir folder;
    const std::string path = folder.File("scene.zlkx");
    const std::vector<std::uint8_t> old = NewFile().data;
    testsupport::WriteBytes(path, old);
    // A folder stands where the save would rename its result, so the rename must fail.
    std::filesystem::create_directory(folder.Folder() / "scene.zlkx.blocker");
    // The target is a folder: the rename over it fails, nothing is replaced or left behind.
    const std::string folderTarget = folder.File("scene.zlkx.blocker");
    std::string message;
    EXPECT_FALSE(scenefile::WriteSceneFile(folderTarget, message));
    EXPECT_EQ(message.rfind("ドキュメントの保存に失敗しました。", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
    EXPECT_EQ(testsupport::ReadBytes(path), old);
    // Only scene.zlkx and the blocker folder remain, so no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()), {}), 2);

    // A disk that fills after the first of many pieces (a file-size limit, as for root too).
    BuildScene();
    g_scene.m_bones[0].m_animations[0].resize(100000);
    // With the file-size signal ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of
    // ending the process; the expected message quotes EFBIG's text.
    IgnoreFileSizeSignal();
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // The limit is 1 MiB, while 100,000 samples of at least nine floats each need about 3.6 MB, so
    // the write fails partway.
    small.rlim_cur = 1 << 20;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = scenefile::WriteSceneFile(path, message);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(message, "ドキュメントの保存に失敗しました。\n" + path + ": " + std::strerror(EFBIG));
    EXPECT_EQ(testsupport::ReadBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()), {}), 2);
}

// The fuzzing seeds, one per layout, are valid files.
TEST_F(SceneFile, FuzzSeedsOfEveryVersionRead)
{
    int count = 0;
    // KMX_SOURCE_DIR locates the seed corpus in the source tree. Each seed must read cleanly and
    // yield two bones, and the count of 6 catches a seed that goes missing.
    for (const auto& entry : std::filesystem::directory_iterator(KMX_SOURCE_DIR "/fuzz/corpus/scenefile")) {
        Clear();
        const std::vector<std::uint8_t> data = testsupport::ReadBytes(entry.path().string());
        std::string error;
        EXPECT_TRUE(scenefile::ReadSceneBytes(data.data(), data.size(), error)) << entry.path() << error;
        EXPECT_EQ(g_scene.m_bones.size(), 2u) << entry.path();
        ++count;
    }
    EXPECT_EQ(count, 6);
}
