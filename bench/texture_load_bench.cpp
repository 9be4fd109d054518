// Loading many distinct textures: n 1 x 1 PNG files (8,192 to 65,536, the most materials a
// model may hold), each decoded once. A load should cost the same however many textures are
// already loaded, so that the whole costs about what decoding the files costs.
//   BM_DecodeTextures: the files decoded alone, without the cache (the reference);
//   BM_CacheLoadTextures: the same files through the cache of decoded images, every image
//     held (as the materials showing them hold them);
//   BM_OpenModelNamingTextures: the model-open road: a model file whose n materials name the
//     n files read into an empty scene (the reader loads each texture, the import each again);
//     no rendering context: the uploads wait, as they do before the 3D view is first drawn;
//   BM_ReloadChangedTextures: that scene's textures reloaded (as after the material dialog)
//     when every file has changed on disk, with a rendering context (a stand-in that counts):
//     each texture decoded and uploaded again, and the texture object it replaces freed;
//     one_file:1, the n materials all naming one file (one texture decoded, freed and made).
#include "ManyTextures.h"
#include "platform/Messages.h"
#include "scene/CCentigrade.h"
#include "scene/DibStream.h"
#include "scene/DibStreamCache.h"
#include "scene/GlBridge.h"
#include "scene/Globals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Messages, should a texture fail, are counted and dropped.
class QuietSink : public IMessageSink {
public:
    MessageResult Show(const std::string&, MessageButtons, MessageIcon) override { return ++shown, MessageResult::Ok; }
    int shown = 0;
};

std::vector<std::string> TexturePaths(int count)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back((benchdata::ManyTexturesFolder() / benchdata::TextureName(i)).string());
    return paths;
}

void Report(benchmark::State& state, int count)
{
    state.counters["textures"] = count;
    state.counters["us_per_texture"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                          benchmark::Counter::kIs1000);
}

void BM_DecodeTextures(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    if (!benchdata::WriteTextures(count))
        return state.SkipWithError("the textures could not be written");
    const std::vector<std::string> paths = TexturePaths(count);
    for (auto _ : state) {
        std::vector<std::shared_ptr<DibStream>> images;
        images.reserve(paths.size());
        for (const std::string& path : paths) {
            images.push_back(std::make_shared<DibStream>());
            if (!images.back()->Load(path))
                state.SkipWithError("a texture could not be decoded");
        }
        benchmark::DoNotOptimize(images.data());
    }
    Report(state, count);
}

void BM_CacheLoadTextures(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    if (!benchdata::WriteTextures(count))
        return state.SkipWithError("the textures could not be written");
    const std::vector<std::string> paths = TexturePaths(count);
    for (auto _ : state) {
        state.PauseTiming();
        DibStreamCache::Clear();
        std::vector<std::shared_ptr<DibStream>> images;
        images.reserve(paths.size());
        state.ResumeTiming();
        for (const std::string& path : paths)
            images.push_back(DibStreamCache::Load(path));
        if (!images.back() || DibStreamCache::DecodedBytes() != 3u * paths.size())
            state.SkipWithError("a texture was not loaded");
        state.PauseTiming();
        images.clear();
        state.ResumeTiming();
    }
    DibStreamCache::Clear();
    Report(state, count);
}

void BM_OpenModelNamingTextures(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string path = benchdata::WriteModelNamingTextures(count);
    if (path.empty())
        return state.SkipWithError("the model could not be written");
    QuietSink quiet;
    IMessageSink* previous = SetMessageSink(&quiet);
    std::filesystem::current_path(benchdata::ManyTexturesFolder());
    for (auto _ : state) {
        state.PauseTiming();
        g_scene.DeleteTextures();
        g_scene.ResetScene();
        g_fileVersion = kVersion390;
        state.ResumeTiming();
        if (!g_scene.ImportMqo(path) || g_scene.m_materials.size() != static_cast<std::size_t>(count) ||
            !g_scene.m_materials.back().HasTexture())
            state.SkipWithError("the model or a texture was not loaded");
    }
    g_scene.DeleteTextures();
    g_scene.ResetScene();
    SetMessageSink(previous);
    if (quiet.shown != 0)
        state.SkipWithError("a texture failed");
    Report(state, count);
}

void BM_ReloadChangedTextures(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool oneFile = state.range(1) != 0;
    const std::string path = benchdata::WriteModelNamingTextures(count, oneFile);
    if (path.empty())
        return state.SkipWithError("the model could not be written");
    const std::vector<std::string> paths = TexturePaths(oneFile ? 1 : count);
    QuietSink quiet;
    IMessageSink* previous = SetMessageSink(&quiet);
    std::filesystem::current_path(benchdata::ManyTexturesFolder());
    std::uint32_t nextTexture = 1;
    std::int64_t deleted = 0;
    GlBridge bridge;
    bridge.isContextCurrent = [] { return true; };
    bridge.uploadTexture = [&](const DibStream&, std::int32_t, std::uint32_t) { return nextTexture++; };
    bridge.deleteTexture = [&](std::uint32_t) { ++deleted; };
    SetGlBridge(std::move(bridge));
    g_scene.DeleteTextures();
    g_scene.ResetScene();
    g_fileVersion = kVersion390;
    if (!g_scene.ImportMqo(path))
        state.SkipWithError("the model was not read");
    auto stamp = std::filesystem::file_time_type::clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        stamp += std::chrono::seconds(1);
        for (const std::string& texture : paths)
            std::filesystem::last_write_time(texture, stamp);
        deleted = 0;
        state.ResumeTiming();
        g_scene.ReloadTextures();
        if (deleted != static_cast<std::int64_t>(paths.size()))
            state.SkipWithError("not every replaced texture object was freed");
    }
    g_scene.DeleteTextures();
    g_scene.ResetScene();
    SetGlBridge(GlBridge());
    SetMessageSink(previous);
    if (quiet.shown != 0)
        state.SkipWithError("a texture failed");
    Report(state, count);
}

void Counts(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("n")->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536);
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(BM_DecodeTextures)->Apply(Counts);
BENCHMARK(BM_CacheLoadTextures)->Apply(Counts);
BENCHMARK(BM_OpenModelNamingTextures)->Apply(Counts);
BENCHMARK(BM_ReloadChangedTextures)
    ->ArgNames({"n", "one_file"})
    ->ArgsProduct({{8192, 16384, 32768, 65536}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
