// Smoothed normals of large generated models: a wavy height field of about a million
// vertices and a million quadrilaterals, and a million triangles in fans of 1,024 around their
// apexes, the most faces at a vertex that are still compared pair by pair. And model files
// that crowd many faces around one vertex (tests/support/CostlyFiles.h), each read and given
// its normals in a fresh process (this program started again as a child), whose address space
// is capped at 3 GiB:
//   read_ms: the import; normals_ms: the normals; peak_MB: the child's peak resident set.
#include "ChildRun.h"
#include "scene/CCentigrade.h"
#include "scene/CModel.h"
#include "scene/Globals.h"
#include "support/CostlyFiles.h"
#include "support/TempFiles.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t kSide = 1001;  // vertices per row: 1,002,001 vertices, 1,000,000 quads

// Time spent in the kernel, mostly in the page faults of newly allocated memory, and the
// faults themselves: on a virtual machine they can cost as much as the computation.
struct KernelTime {
    double seconds = 0;
    long faults = 0;
    static KernelTime Now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6,
                usage.ru_minflt};
    }
};

CModel MakeHeightField(std::int32_t side)
{
    CModel model;
    model.m_smoothingAngle = 59.0f;
    model.m_vertices.reserve(static_cast<std::size_t>(side) * side);
    for (std::int32_t row = 0; row < side; ++row)
        for (std::int32_t col = 0; col < side; ++col) {
            const float x = static_cast<float>(col) * 10.0f;
            const float z = static_cast<float>(row) * 10.0f;
            // Ridges steep enough that some neighbouring faces fall outside the angle.
            const float y = 40.0f * std::sin(x * 0.05f) * std::cos(z * 0.031f) + 8.0f * std::sin(x * 0.9f);
            model.m_vertices.emplace_back(x, y, z);
        }
    model.m_faces.resize(static_cast<std::size_t>(side - 1) * (side - 1));
    std::size_t f = 0;
    for (std::int32_t row = 0; row + 1 < side; ++row)
        for (std::int32_t col = 0; col + 1 < side; ++col) {
            const std::int32_t v = row * side + col;
            model.m_faces[f++].m_indices = {v, v + side, v + side + 1, v + 1};
        }
    return model;
}

// The first computation after loading: every list is allocated anew.
void RecomputeNewModel(benchmark::State& state)
{
    const CModel source = MakeHeightField(kSide);
    CCentigrade scene;
    double kernelSeconds = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.m_models.assign(1, source);
        const KernelTime before = KernelTime::Now();
        state.ResumeTiming();
        scene.RecomputeNormals();
        benchmark::DoNotOptimize(scene.m_models[0].m_vertexNormals.data());
        state.PauseTiming();
        const KernelTime after = KernelTime::Now();
        kernelSeconds += after.seconds - before.seconds;
        faults += after.faults - before.faults;
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(source.m_faces.size());
    state.counters["kernel_ms"] = kernelSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["page_faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
}

// Registered first and run once, so that it runs in a fresh process: all the memory the
// lists take (about 400 MB) is new to the process and faulted in page by page.
void BM_RecomputeNormalsNewModelNewMemory(benchmark::State& state) { RecomputeNewModel(state); }
BENCHMARK(BM_RecomputeNormalsNewModelNewMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Later new models reuse memory the allocator already holds from the earlier ones.
void BM_RecomputeNormalsNewModel(benchmark::State& state) { RecomputeNewModel(state); }
BENCHMARK(BM_RecomputeNormalsNewModel)->Unit(benchmark::kMillisecond)->Iterations(5);

// A change of the smoothing angle: the lists are rebuilt in the storage already there.
void BM_RecomputeNormalsAgain(benchmark::State& state)
{
    CCentigrade scene;
    scene.m_models.push_back(MakeHeightField(kSide));
    scene.RecomputeNormals();
    for (auto _ : state) {
        scene.RecomputeNormals();
        benchmark::DoNotOptimize(scene.m_models[0].m_vertexNormals.data());
    }
}
BENCHMARK(BM_RecomputeNormalsAgain)->Unit(benchmark::kMillisecond)->Iterations(5);

// `fans` cones of `faces` triangles each around their own apex. The rims rise and fall, so
// that the apex corners take some of the faces there; at 1,024 faces each pair test at an
// apex is one of about 500 per corner.
CModel MakeFans(std::int32_t fans, std::int32_t faces)
{
    CModel model;
    model.m_smoothingAngle = 59.5f;
    model.m_vertices.reserve(static_cast<std::size_t>(fans) * (faces + 1));
    model.m_faces.resize(static_cast<std::size_t>(fans) * faces);
    std::size_t f = 0;
    for (std::int32_t fan = 0; fan < fans; ++fan) {
        const auto apex = static_cast<std::int32_t>(model.m_vertices.size());
        const float x = static_cast<float>(fan) * 300.0f;
        model.m_vertices.emplace_back(x, 60.0f, 0.0f);
        for (std::int32_t i = 0; i < faces; ++i) {
            const double angle = 6.283185307179586 * i / faces;
            model.m_vertices.emplace_back(x + static_cast<float>(100 * std::cos(angle)),
                                          static_cast<float>(30 * std::sin(7 * angle)),
                                          static_cast<float>(100 * std::sin(angle)));
        }
        for (std::int32_t i = 0; i < faces; ++i)
            model.m_faces[f++].m_indices = {apex, apex + 1 + i, apex + 1 + (i + 1) % faces};
    }
    return model;
}

void BM_RecomputeNormalsFansOf1024(benchmark::State& state)
{
    CCentigrade scene;
    scene.m_models.push_back(MakeFans(1'000, 1'024));
    for (auto _ : state) {
        scene.RecomputeNormals();
        benchmark::DoNotOptimize(scene.m_models[0].m_vertexNormals.data());
    }
    state.counters["triangles"] = static_cast<double>(scene.m_models[0].m_faces.size());
}
BENCHMARK(BM_RecomputeNormalsFansOf1024)->Unit(benchmark::kMillisecond)->Iterations(2);

constexpr std::string_view kChildFlag = "--crowded-child";

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The child: reads the model, computes its normals and prints the read and normals seconds
// and its peak megabytes on one line.
int RunChild(const std::string& path)
{
    constexpr rlim_t kCap = rlim_t(3) << 30;
    const rlimit cap{kCap, kCap};
    setrlimit(RLIMIT_AS, &cap);
    g_fileVersion = kVersion390;
    const double start = Now();
    if (!g_scene.ImportMqo(path))
        return 3;
    const double read = Now();
    g_scene.RecomputeNormals();
    const double done = Now();
    // The peak of this program's own memory: the resource usage would report the parent's
    // when that was larger at the start.
    double peakMegabytes = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            peakMegabytes = std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    std::printf("%.6f %.6f %.3f\n", read - start, done - read, peakMegabytes);
    return 0;
}

void OpenCrowdedModel(benchmark::State& state, testsupport::CrowdedModel shape, int faces)
{
    const testsupport::TempDir folder;
    const std::string path = testsupport::WriteCrowdedModel(shape, faces, folder.Path());
    double read = 0, normals = 0, peak = 0;
    for (auto _ : state) {
        const std::optional<ChildRun> run = RunSelf({std::string(kChildFlag), path});
        double runRead = 0, runNormals = 0, runPeak = 0;
        if (!run || std::sscanf(run->output.c_str(), "%lf %lf %lf", &runRead, &runNormals, &runPeak) != 3) {
            state.SkipWithError("the child failed (out of its 3 GiB?)");
            return;
        }
        state.SetIterationTime(runRead + runNormals);
        read += runRead;
        normals += runNormals;
        peak = std::max(peak, runPeak);
    }
    using benchmark::Counter;
    state.counters["read_ms"] = Counter(1e3 * read, Counter::kAvgIterations);
    state.counters["normals_ms"] = Counter(1e3 * normals, Counter::kAvgIterations);
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

using testsupport::CrowdedModel;
BENCHMARK_CAPTURE(OpenCrowdedModel, flat_disc_30000, CrowdedModel::FlatDisc, 30'000)
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCrowdedModel, cone_apex_30000, CrowdedModel::ConeApex, 30'000)
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCrowdedModel, three_vertices_10000, CrowdedModel::TrianglesOnThreeVertices, 10'000)
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCrowdedModel, three_vertices_1000000, CrowdedModel::TrianglesOnThreeVertices, 1'000'000)
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return BenchmarkMain(argc, argv, kChildFlag, 1,
                         [](const std::vector<std::string>& args) { return RunChild(args[0]); });
}
