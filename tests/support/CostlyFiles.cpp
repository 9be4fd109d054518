/*
 * Builds test inputs that are small or quick to write but costly to read naively, and reads and
 * resets this process's memory counters. SceneOfEmptyRecords lays out a binary scene field by
 * field through Bytes, and WriteCostlyFile feeds it counts chosen by the enum value or writes a
 * text model instead. WriteCrowdedModel and BoneModelText write text models. SceneOfKeyedFrames
 * lends a scene to the real writer through the globals. ProcessMemory and ResetMemoryPeak use
 * Linux /proc files.
 */
#include "support/CostlyFiles.h"

#include "scene/CCentigrade.h"
#include "scene/Globals.h"
#include "scene/SceneFile.h"
#include "support/Bytes.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string_view>
#include <utility>

namespace testsupport {

namespace {

// Appends count zero bytes.
void Zeros(Bytes& b, std::uint64_t count) { b.data.resize(b.data.size() + count, 0); }

void WriteFile(const std::string& path, const char* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary).write(data, static_cast<std::streamsize>(size));
}

}  // namespace

std::vector<std::uint8_t> SceneOfEmptyRecords(const EmptyRecords& c)
{
    // Below version 3.92 neither the material count nor any material record is written.
    const bool materials = c.version >= 3.92f;
    Bytes b;
    b.f32(30.0f).f32(c.version).i32(c.models).u8(0xFF).u16(0xFFFF).u32(c.pathBytes);
    // A long path stops the bytes right after its length, e.g. 1u << 31 exceeds 64u << 20, so the
    // caller must grow the file itself.
    if (c.pathBytes > (64u << 20))
        return std::move(b.data);
    b.data.resize(b.data.size() + c.pathBytes, static_cast<std::uint8_t>(c.pathByte));
    b.i32(c.bones).i32(0).i32(0).f32(100.0f).i32(c.names);
    Zeros(b, std::uint64_t(c.names));
    b.u32(0).i32(c.maps);
    for (std::int32_t m = 0; m < c.maps; ++m)
        Zeros(b.i32(c.mapEntries), 4 * std::uint64_t(c.mapEntries));
    b.f32(89.5f).i32(0);
    if (materials)
        b.i32(c.materials);
    Zeros(b, 4 * std::uint64_t(c.models) + 36);  // the models, the camera's floats
    b.boolean(true);
    for (std::int32_t m = 0; materials && m < c.materials; ++m)
        Zeros(b.i32(m), 1 + 36 + 3 + 12 + 1);  // name, colours and strengths, files, toon
    for (std::int32_t bone = 0; bone < c.bones; ++bone) {
        b.str("").i32(c.animations);
        for (std::int32_t a = 0; a < c.animations; ++a)
            Zeros(b.i32(c.samples), 37 * std::uint64_t(std::max(c.samples, 0)));
    }
    return std::move(b.data);
}

std::string BoneModelText(int bones)
{
    std::string text = "Metasequoia Document\nFormat Text Ver 1.0\nObject \"quad\" {\n"
                       "vertex 4 {\n0 0 0\n100 0 0\n100 100 0\n0 100 0\n}\nface 1 {\n4 V(0 1 2 3)\n}\n}\n";
    text += "Object \"bone\" {\nvertex " + std::to_string(3 * bones) + " {\n";
    for (int i = 0; i < bones; ++i)
        text += std::to_string(i) + " 0 0\n" + std::to_string(i) + " 1 0\n" + std::to_string(i) + " 0 10\n";
    text += "}\nface " + std::to_string(bones) + " {\n";
    for (int i = 0; i < bones; ++i)
        text += "3 V(" + std::to_string(3 * i) + " " + std::to_string(3 * i + 1) + " " + std::to_string(3 * i + 2) + ")\n";
    return text + "}\n}\nEof\n";
}

std::string WriteCostlyFile(CostlyFile kind, const std::string& folder)
{
    // The name carries the enum number, e.g. LongModelPath in "/tmp/" gives "/tmp/costly4.zlkx".
    const std::string path = folder + "costly" + std::to_string(static_cast<int>(kind));
    if (kind == CostlyFile::ModelOfManyMaterials) {
        std::string text = "Metasequoia Document\nFormat Text Ver 1.0\nMaterial 1000000 {\n";
        for (int i = 0; i < 1'000'000; ++i)
            text += "\"m" + std::to_string(i) + "\" col(1 1 1 1)\n";
        text += "}\nEof\n";
        WriteFile(path + ".mqo", text.data(), text.size());
        return path + ".mqo";
    }
    // The table is indexed by the enum value, so its five entries must follow the enum's order;
    // ModelOfManyMaterials, value 5, has already returned.
    const EmptyRecords counts[] = {{.bones = 1'000'000, .samples = 0},
                                   {.bones = 1, .animations = 1'000'000, .samples = 0},
                                   {.models = 5'000'000},
                                   {.names = 10'000'000},
                                   {.pathBytes = 1u << 31}};
    const std::vector<std::uint8_t> bytes = SceneOfEmptyRecords(counts[static_cast<int>(kind)]);
    WriteFile(path + ".zlkx", reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (kind == CostlyFile::LongModelPath)
        std::filesystem::resize_file(path + ".zlkx", std::uintmax_t(3) << 30);  // the path's bytes, sparse
    return path + ".zlkx";
}

std::string WriteCrowdedModel(CrowdedModel shape, int faces, const std::string& folder)
{
    const char* names[] = {"disc", "cone", "three-vertices", "ridged-cone"};
    // Names are indexed by the shape and must follow the enum's order.
    const std::string path = folder + names[static_cast<int>(shape)] + std::to_string(faces) + ".mqo";
    std::ostringstream text;
    text << "Metasequoia Document\nFormat Text Ver 1.0\nObject \"crowd\" {\n\tfacet 59.5\n" << std::fixed
         << std::setprecision(4);
    if (shape == CrowdedModel::TrianglesOnThreeVertices) {
        text << "\tvertex 3 {\n\t\t0 0 0\n\t\t100 0 0\n\t\t0 0 100\n\t}\n\tface " << faces << " {\n";
        for (int f = 0; f < faces; ++f)
            text << "\t\t3 V(0 1 2)\n";
    } else {
        // The centre or apex is vertex 0, the rim vertices 1 to faces.
        text << "\tvertex " << faces + 1 << " {\n\t\t0 " << (shape == CrowdedModel::FlatDisc ? 0 : 100) << " 0\n";
        for (int i = 0; i < faces; ++i) {
            // Rim vertices are spaced 2π/faces apart, e.g. faces 4 puts them at 0°, 90°, 180° and
            // 270°.
            const double angle = 6.283185307179586 * i / faces;
            // i*i % 7 % 3 - 1 gives -1, 0 or 1, e.g. i 0 gives -40, i 1 gives 0 and i 3 (9 % 7 =
            // 2) gives 40.
            const int height = shape == CrowdedModel::RidgedCone ? (i * i % 7 % 3 - 1) * 40 : 0;
            text << "\t\t" << 100 * std::cos(angle) << " " << height << " " << 100 * std::sin(angle) << "\n";
        }
        text << "\t}\n\tface " << faces << " {\n";
        for (int i = 0; i < faces; ++i)
            text << "\t\t3 V(0 " << i + 1 << " " << (i + 1) % faces + 1 << ")\n";
    }
    text << "\t}\n}\nEof\n";
    const std::string bytes = text.str();
    WriteFile(path, bytes.data(), bytes.size());
    return path;
}

std::vector<std::uint8_t> SceneOfKeyedFrames(std::int32_t frames, std::int32_t animations)
{
    CCentigrade scene;
    // A frame count below 1 is raised to 1.
    CBone bone(static_cast<std::size_t>(std::max(frames, 1)));
    bone.m_name = "bone";
    bone.m_tail = CVector(0.0f, 100.0f, 0.0f);
    std::vector<CAnimation>& samples = bone.m_animations.at(0);
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        // The Z rotation wraps every 360 frames.
        samples[frame].m_rotate = CVector(0.0f, 0.0f, static_cast<float>(frame % 360));
        samples[frame].m_key = true;
    }
    scene.m_animationNames.clear();
    for (std::int32_t a = 0; a < std::max(animations, 1); ++a)
        scene.m_animationNames.push_back("Animation_" + std::to_string(a));
    // Every added animation is a copy of the first one's samples.
    bone.m_animations.resize(scene.m_animationNames.size(), samples);
    scene.m_bones.push_back(std::move(bone));
    // The writer writes g_scene: the scene is lent to it.
    const float fileVersion = g_fileVersion;
    // The second swap hands the editor's scene back, and the saved version is restored after it.
    std::swap(scene, g_scene);
    std::vector<std::uint8_t> bytes = scenefile::WriteSceneBytes();
    std::swap(scene, g_scene);
    g_fileVersion = fileVersion;
    return bytes;
}

std::int64_t ProcessMemory(const char* key)
{
    std::ifstream status("/proc/self/status");
    const std::string_view wanted = key;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(wanted))
            return std::stoll(line.substr(wanted.size())) * 1024;
    // This is returned when the file cannot be opened or no line starts with the key.
    return -1;
}

bool ResetMemoryPeak()
{
    // Freed heap is returned to the system first, so the new peak starts from what is truly
    // resident.
    malloc_trim(0);
    // On Linux, writing "5" to clear_refs resets VmHWM to the current resident size; the stream
    // state reports whether the write failed.
    return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
}

}  // namespace testsupport
