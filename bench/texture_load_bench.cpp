// Loading many distinct textures: n 1 x 1 PNG files (8,192 to 65,536, the most materials a
// model may hold), each decoded once. A load should cost the same however many textures are
// already loaded, so that the whole costs about what decoding the files costs.
//   BM_DecodeTextures: the files decoded alone, without the cache (the reference);
//   BM_CacheLoadTextures: the same files through the cache of decoded images, every image
//     held (as the materials showing them hold them);
//   BM_OpenModelNamingTextures: the model-open road: a model file whose n materials name the
//     n files read into an empty scene (the reader loads each texture, the import each again).
// No rendering context: the uploads wait, as they do before the 3D view is first drawn.
#include "ManyTextures.h"
#include "platform/Messages.h"
#include "scene/CCentigrade.h"
#include "scene/DibStream.h"
#include "scene/DibStreamCache.h"
#include "scene/Globals.h"

#include <benchmark/benchmark.h>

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

void Counts(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("n")->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536);
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(BM_DecodeTextures)->Apply(Counts);
BENCHMARK(BM_CacheLoadTextures)->Apply(Counts);
BENCHMARK(BM_OpenModelNamingTextures)->Apply(Counts);

}  // namespace
