// Stepping through a long animation as the user meets it: the real editor (frame, panes, 3D
// view, timeline) started with a scene of one bone keyed at every frame, the bone selected so
// that the timeline shows its keys, in a fresh process per measurement (this program started
// again as a child). Needs a display: run it under Xvfb,
//   xvfb-run -a -s '-screen 0 1280x800x24' build/bench/panes_frame_step_bench
// The scenes: 101 frames (last frame 100) and 10^6 frames. A long animation should step and
// play as fast as a short one.
//   time: 20 next-frame commands, each with the window painted after it;
//   step_max_ms: the slowest of them;
//   select_ms: selecting the bone (its keys handed to the timeline) and painting;
//   ruler_paint_ms: the timeline's ruler painted once more;
//   play_fps: frames shown per second of looped playback (the timer asks for 33);
//   peak_MB: the child's peak resident set.
#include "app/CFrameRuler.h"
#include "app/CKinemorphixApp.h"
#include "app/CMainFrame.h"
#include "app/CSliderView.h"
#include "app/logic/CommandIds.h"
#include "app/logic/CommandTable.h"
#include "ChildRun.h"
#include "EditorChild.h"
#include "gui/StartApplication.h"
#include "scene/CCentigrade.h"
#include "scene/Globals.h"
#include "support/CostlyFiles.h"
#include "support/TempFiles.h"
#include "viewport/WxKinemorphixView.h"

#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kChildFlag = "--step-child";
constexpr int kSteps = 20;
constexpr double kPlaySeconds = 2.0;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RunCommand(int commandId)
{
    wxCommandEvent event(wxEVT_MENU, WindowIdOf(commandId));
    TheMainFrame().GetEventHandler()->ProcessEvent(event);
}

// The scene of `frames` frames, written once per process.
std::string SceneFile(int frames)
{
    static testsupport::TempDir dir;
    const std::string path = dir.File("frames-" + std::to_string(frames) + ".zlkx");
    if (!std::filesystem::exists(path))
        testsupport::WriteBytes(path, testsupport::SceneOfKeyedFrames(frames));
    return path;
}

// The child: starts the editor with the scene and prints the 20 steps' seconds, the slowest
// step's seconds, the selection's seconds, one paint of the ruler in seconds and the
// playback's frames per second on one line.
int RunChild(const std::string& path)
{
    testsupport::TempDir home;
    if (const int failed = StartApplication(home, "panes_frame_step_bench"))
        return failed;
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    if (!TheApp().StartEditor({path}))
        return 4;
    while (!TheMainFrame().IsShownOnScreen())
        Settle();
    Settle();
    CMainFrame& frame = TheMainFrame();

    // The bone picked in the tree: its keys go to the timeline.
    const double selecting = Now();
    g_scene.m_selectedBone = 0;
    frame.m_sceneView->InvalidateView();
    frame.m_sliderView->UpdateKeyFrameTicks();
    frame.m_sliderView->ShowBoneValues();
    frame.Update();
    const double selected = Now();
    Settle();

    // The ruler alone painted again, as a step has it painted.
    CFrameRuler& ruler = *frame.m_sliderView->FrameRuler();
    const double painting = Now();
    for (int i = 0; i < kSteps; ++i) {
        ruler.Refresh(false);
        frame.Update();
    }
    const double rulerPaint = (Now() - painting) / kSteps;
    Settle();

    double steps = 0, slowest = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double start = Now();
        RunCommand(ID_CONTROL_NEXT_FRAME);
        frame.Update();
        const double took = Now() - start;
        steps += took;
        slowest = std::max(slowest, took);
        Settle();
    }

    // Looped playback, the timer and the paints running as in the editor's own loop.
    const int frames = g_lastFrame + 1;
    const int first = g_currentFrame;
    RunCommand(ID_CONTROL_LOOP);
    const double playing = Now();
    while (Now() - playing < kPlaySeconds) {
        loop.DispatchTimeout(5);
        wxTheApp->ProcessIdle();
    }
    const int shown = (g_currentFrame - first + frames) % frames;
    const double fps = shown / (Now() - playing);
    RunCommand(ID_CONTROL_STOP);

    std::printf("%.6f %.6f %.6f %.6f %.3f\n", steps, slowest, selected - selecting, rulerPaint, fps);
    std::fflush(stdout);
    // The figures are out; the editor is not taken down.
    std::error_code error;
    std::filesystem::remove_all(home.Folder(), error);
    std::_Exit(0);
}

void StepThrough(benchmark::State& state, int frames)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::string path = SceneFile(frames);
    double slowest = 0, select = 0, paint = 0, fps = 0, peak = 0;
    for (auto _ : state) {
        const std::optional<ChildRun> run = RunSelf({std::string(kChildFlag), path});
        double steps = 0, stepMax = 0, selectSeconds = 0, paintSeconds = 0, framesPerSecond = 0;
        if (!run || std::sscanf(run->output.c_str(), "%lf %lf %lf %lf %lf", &steps, &stepMax, &selectSeconds,
                                &paintSeconds, &framesPerSecond) != 5) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime(steps);
        slowest = std::max(slowest, stepMax);
        select += selectSeconds;
        paint += paintSeconds;
        fps += framesPerSecond;
        peak = std::max(peak, run->peakMegabytes);
    }
    using benchmark::Counter;
    state.counters["step_max_ms"] = 1e3 * slowest;
    state.counters["select_ms"] = Counter(1e3 * select, Counter::kAvgIterations);
    state.counters["ruler_paint_ms"] = Counter(1e3 * paint, Counter::kAvgIterations);
    state.counters["play_fps"] = Counter(fps, Counter::kAvgIterations);
    state.counters["peak_MB"] = peak;
}

}  // namespace

BENCHMARK_CAPTURE(StepThrough, frames_101, 101)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepThrough, frames_1000000, 1000000)
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchmarkMain(argc, argv, kChildFlag, 1,
                         [](const std::vector<std::string>& args) { return RunChild(args[0]); });
}
