// Memory of a scene at the pose budget as the user meets it: the real editor started with a
// scene of one bone whose 16 animations hold 10^6 samples each (16 x 10^6 samples, 592 MB on
// disk), saved, and opened again over itself, in a fresh process per measurement (this
// program started again as a child). Needs a display: run it under Xvfb,
//   xvfb-run -a -s '-screen 0 1280x800x24' build/bench/panes_scene_memory_bench
//   time: the open over itself;
//   held_MB: the editor's resident set once the scene is shown (freed memory given back);
//   open_x: the peak of the fresh open (start included) over held_MB;
//   save_MB: the peak of a save above held_MB;
//   reopen_x: the peak of the open over itself over held_MB;
//   save_ms: the save;
//   same_bytes: 1 when the saved file holds exactly the bytes the scene writer makes in memory.
#include "app/CKinemorphixApp.h"
#include "app/CKinemorphixDoc.h"
#include "app/CMainFrame.h"
#include "ChildRun.h"
#include "EditorChild.h"
#include "gui/StartApplication.h"
#include "scene/SceneFile.h"
#include "support/CostlyFiles.h"
#include "support/TempFiles.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kChildFlag = "--memory-child";
constexpr std::int32_t kFrames = 1'000'000;
constexpr std::int32_t kAnimations = 16;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double StatusMegabytes(std::string_view key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key))
            return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
    return 0;
}

// The peak from here on is what comes next alone.
bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// Whether the file holds the bytes the scene writer gives in memory.
bool HoldsSceneBytes(const std::string& path)
{
    const std::vector<std::uint8_t> expected = scenefile::WriteSceneBytes();
    std::ifstream file(path, std::ios::binary);
    std::vector<char> chunk(1 << 20);
    std::size_t at = 0;
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
        const auto n = static_cast<std::size_t>(file.gcount());
        if (n > expected.size() - at || std::memcmp(chunk.data(), expected.data() + at, n) != 0)
            return false;
        at += n;
    }
    return at == expected.size();
}

// The child: starts the editor with the scene, saves it elsewhere and opens it again; prints
// held megabytes, the three peaks, the seconds of the save and of the open over itself, whether
// the saved bytes are the same and the number of dialogs on one line.
int RunChild(const std::string& path)
{
    testsupport::TempDir home;
    if (const int failed = StartApplication(home, "panes_scene_memory_bench"))
        return failed;
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    CountDialogs dialogs;
    dialogs.Register();
    if (!TheApp().StartEditor({path}))
        return 4;
    while (!TheMainFrame().IsShownOnScreen())
        Settle();
    Settle();
    const double openPeak = StatusMegabytes("VmHWM:");
    malloc_trim(0);
    const double held = StatusMegabytes("VmRSS:");

    if (!ResetPeak())
        return 5;
    const std::string copy = home.File("saved.zlkx");
    const double saving = Now();
    const bool saved = TheDocument().OnSaveDocument(copy);
    const double saveSeconds = Now() - saving;
    const double savePeak = StatusMegabytes("VmHWM:");
    // Against the writer's bytes in memory, once the peak is read.
    const bool same = saved && HoldsSceneBytes(copy);
    std::filesystem::remove(copy);

    malloc_trim(0);
    ResetPeak();
    const double opening = Now();
    const bool reopened = TheDocument().OpenDocumentFile(path);
    Settle();
    const double reopenSeconds = Now() - opening;
    const double reopenPeak = StatusMegabytes("VmHWM:");
    if (!reopened)
        return 6;

    std::printf("%.1f %.1f %.1f %.1f %.6f %.6f %d %d\n", held, openPeak, savePeak, reopenPeak, saveSeconds,
                reopenSeconds, same ? 1 : 0, dialogs.m_count);
    std::fflush(stdout);
    // The figures are out; the editor is not taken down.
    std::error_code error;
    std::filesystem::remove_all(home.Folder(), error);
    std::_Exit(0);
}

void OpenSaveAndReopen(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    static testsupport::TempDir files;
    const std::string path = files.File("budget.zlkx");
    if (!std::filesystem::exists(path))
        testsupport::WriteBytes(path, testsupport::SceneOfKeyedFrames(kFrames, kAnimations));
    double held = 0, open = 0, save = 0, reopen = 0, saveSeconds = 0, same = 1, dialogs = 0;
    for (auto _ : state) {
        const std::optional<ChildRun> run = RunSelf({std::string(kChildFlag), path});
        double h = 0, o = 0, s = 0, r = 0, ss = 0, rs = 0;
        int sameBytes = 0, shown = 0;
        if (!run || std::sscanf(run->output.c_str(), "%lf %lf %lf %lf %lf %lf %d %d", &h, &o, &s, &r, &ss, &rs,
                                &sameBytes, &shown) != 8) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime(rs);
        held = std::max(held, h);
        open = std::max(open, o / h);
        save = std::max(save, s - h);
        reopen = std::max(reopen, r / h);
        saveSeconds += ss;
        same = std::min(same, static_cast<double>(sameBytes));
        dialogs += shown;
    }
    using benchmark::Counter;
    state.counters["held_MB"] = held;
    state.counters["open_x"] = open;
    state.counters["save_MB"] = save;
    state.counters["reopen_x"] = reopen;
    state.counters["save_ms"] = Counter(1e3 * saveSeconds, Counter::kAvgIterations);
    state.counters["same_bytes"] = same;
    state.counters["dialogs"] = dialogs;
}

}  // namespace

BENCHMARK(OpenSaveAndReopen)->Name("budget_scene_16x1000000")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchmarkMain(argc, argv, kChildFlag, 1,
                         [](const std::vector<std::string>& args) { return RunChild(args[0]); });
}
