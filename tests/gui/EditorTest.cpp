#include "EditorTest.h"

#include "app/CKinemorphixApp.h"
#include "app/CKinemorphixDoc.h"
#include "app/CMainFrame.h"
#include "app/logic/CommandTable.h"

#include <wx/aui/auibar.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {
// Counts the presses and releases of keys and mouse buttons that reach any window of the
// program, and the size events its windows get.
class InputCounter : public wxEventFilter {
public:
    InputCounter() { wxEvtHandler::AddFilter(this); }
    ~InputCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP ||
            type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_UP ||
            type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DCLICK)
            ++m_count;
        else if (type == wxEVT_SIZE)
            ++m_sizes;
        return Event_Skip;
    }
    unsigned m_count = 0;
    unsigned m_sizes = 0;
};

InputCounter& Input()
{
    static InputCounter counter;
    return counter;
}

// The few toolkit calls the waits need, looked up in the GTK the program runs on (its headers
// are not needed for anything else). A GdkFrameClock counts the frames of its window: the
// events held for the next frame (the pointer's last move) are given out, then sizes are laid
// out and the window is painted.
struct Toolkit {
    void* (*frameClock)(void* widget);
    void (*requestPhase)(void* clock, int phase);
    std::int64_t (*frameCounter)(void* clock);
    void* (*grabbing)();
    int (*mapped)(void* widget);
    const char* (*typeName)(void* instance);
    static constexpr int kAfterPaint = 1 << 6;  // GDK_FRAME_CLOCK_PHASE_AFTER_PAINT
};

const Toolkit& Gtk()
{
    static const Toolkit toolkit = [] {
        const auto find = [](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(RTLD_DEFAULT, name));
            if (!function)
                throw std::runtime_error(std::string("the toolkit has no ") + name);
        };
        Toolkit t{};
        find(t.frameClock, "gtk_widget_get_frame_clock");
        find(t.requestPhase, "gdk_frame_clock_request_phase");
        find(t.frameCounter, "gdk_frame_clock_get_frame_counter");
        find(t.grabbing, "gtk_grab_get_current");
        find(t.mapped, "gtk_widget_get_mapped");
        find(t.typeName, "g_type_name_from_instance");
        return t;
    }();
    return toolkit;
}

// How long a wait may last before the test gives up on it: only a program that hangs, or
// something the test waits for that never comes, gets near it, however busy the machine.
constexpr long kHungMilliseconds = 60000;

// A window whose frames stand still while the event loop runs this many passes (or a menu's
// timer looks this often) draws none: a frame is due after 16 ms of them.
constexpr int kFrozenPasses = 500;

// One pass of the event loop: everything queued is handled, then the idle handlers run.
void HandleQueued()
{
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}
}  // namespace

void EditorTest::WaitForFrames()
{
    // Every window on the screen is asked for a frame, and the wait ends when each has begun
    // two more (the first may have given out its held events before the wait began); a window
    // that goes or hides meanwhile has nothing left to draw. Without a window manager a window
    // may wait for an answer the X server never sends (to a resize that changed nothing), and
    // draws no frame until its next resize: one whose frames stand still is taken as waiting so.
    struct Window {
        wxWindow* top;
        std::int64_t before, seen;
        int stillPasses;
    };
    const auto counter = [](wxWindow* top) -> std::int64_t {
        void* clock = Gtk().frameClock(top->GetHandle());
        return clock ? Gtk().frameCounter(clock) : -1;
    };
    std::vector<Window> windows;
    for (wxWindow* top : wxTopLevelWindows)
        if (const std::int64_t now = counter(top); top->IsShownOnScreen() && !top->IsBeingDeleted() && now >= 0) {
            windows.push_back({top, now, now, 0});
            Gtk().requestPhase(Gtk().frameClock(top->GetHandle()), Toolkit::kAfterPaint);
        }
    const auto drawn = [&](Window& window) {
        if (!wxTopLevelWindows.Find(window.top) || window.top->IsBeingDeleted() || !window.top->IsShownOnScreen())
            return true;
        const std::int64_t now = counter(window.top);
        if (now < 0 || now > window.before + 1)
            return true;
        if (now != window.seen) {
            window.seen = now, window.stillPasses = 0;
            Gtk().requestPhase(Gtk().frameClock(window.top->GetHandle()), Toolkit::kAfterPaint);
        }
        return ++window.stillPasses > kFrozenPasses;
    };
    EXPECT_TRUE(WaitUntil([&] {
        bool all = true;
        for (Window& window : windows)
            all = drawn(window) && all;
        return all;
    })) << "the program stopped running its event loop";
}

void EditorTest::SetUp()
{
    if (!s_displayAvailable)
        GTEST_SKIP() << "no display";
    Input();
    m_previousChooser = SetFileChooser(&m_chooser);
    // Every test starts with an empty recent-file list.
    while (TheApp().FileHistory().GetCount() > 0)
        TheApp().RemoveFromRecentFiles(0);
}

void EditorTest::TearDown()
{
    if (!s_displayAvailable)
        return;
    TheApp().CloseEditor();
    WaitUntil([] { return TheApp().GetMainFrame() == nullptr; });
    SetFileChooser(m_previousChooser);
}

void EditorTest::StartEditor(const std::vector<std::string>& args)
{
    ASSERT_EQ(TheApp().GetMainFrame(), nullptr);
    ASSERT_TRUE(TheApp().StartEditor(args));
    ASSERT_TRUE(WaitUntil([] { return TheApp().GetMainFrame()->IsShownOnScreen(); }));
    CaptureView();
}

CKinemorphixDoc& EditorTest::Doc()
{
    return TheDocument();
}

CMainFrame& EditorTest::Frame()
{
    return TheMainFrame();
}

void EditorTest::Pump(int milliseconds)
{
    wxStopWatch watch;
    do {
        HandleQueued();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

bool EditorTest::WaitUntil(const std::function<bool()>& condition)
{
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > kHungMilliseconds)
            return false;
        HandleQueued();
        wxMilliSleep(1);
    }
    return true;
}

void EditorTest::HandleSentInput()
{
    // The simulator returns once the X server has taken its input, and the server sends the
    // program the events it makes of it before it answers anything the program asks later:
    // one round trip brings them all into the program's queue, and one pass of the event loop
    // handles everything queued, however long the handlers take. What a handler's own loop
    // took meanwhile (a release while a progress window held the input) has been handled too.
    // The pointer's last move waits for its window's next frame: the frames, then one more pass.
    XSync(wxGetX11Display(), False);
    EXPECT_TRUE(wxTheApp->Yield(true)) << "simulated input cannot be handled inside the event loop's own pass";
    wxTheApp->ProcessIdle();
    WaitForFrames();
    HandleQueued();
}

void EditorTest::Settle()
{
    // A resize reaches the X server with a window's next frame, and its answer is laid out in
    // the frame after, which may resize other windows again: done when two rounds in a row
    // change no window's size.
    wxStopWatch watch;
    for (int quiet = 0; quiet < 2 && watch.Time() < kHungMilliseconds;) {
        const unsigned sizes = Input().m_sizes;
        HandleSentInput();
        quiet = Input().m_sizes == sizes ? quiet + 1 : 0;
    }
}

namespace {
// The menu that holds the keyboard and is on the screen, if any.
void* MenuOnScreen()
{
    void* grab = Gtk().grabbing();
    return grab && Gtk().mapped(grab) && std::strcmp(Gtk().typeName(grab), "GtkMenu") == 0 ? grab : nullptr;
}
}  // namespace

bool EditorTest::MenuHoldsKeyboard()
{
    return MenuOnScreen() != nullptr;
}

bool EditorTest::ChooseFromMenu(const std::function<void()>& open, const std::function<void()>& keys)
{
    // A menu runs an event loop of its own until it closes: the keys come from a timer that
    // looks, in whichever loop runs, whether the menu is there yet, and then waits for the
    // menu's next frame, which draws it (or, as for any window, for its frames to stand still).
    bool sent = false;
    std::int64_t shownAt = -1;
    int stillLooks = 0;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        void* menu = sent ? nullptr : MenuOnScreen();
        if (!menu)
            return;
        void* clock = Gtk().frameClock(menu);
        const std::int64_t frame = clock ? Gtk().frameCounter(clock) : 0;
        if (shownAt < 0) {
            shownAt = frame;
            if (clock)
                Gtk().requestPhase(clock, Toolkit::kAfterPaint);
        }
        if (clock && frame == shownAt && ++stillLooks <= kFrozenPasses)
            return;
        sent = true;
        look.Stop();
        keys();
    });
    look.Start(5);
    open();
    const bool chosen = WaitUntil([&] { return sent && !MenuHoldsKeyboard(); });
    look.Stop();
    HandleSentInput();
    return chosen;
}

bool EditorTest::ChooseMenuItem(const std::function<void()>& open, int item)
{
    return ChooseFromMenu(open, [item] {
        wxUIActionSimulator keys;
        for (int i = 0; i <= item; ++i)
            keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
    });
}

void EditorTest::FocusWindow(wxWindow& window)
{
    // Without a window manager the X server sends keys to the window that holds its input
    // focus, or to the one under the pointer: give the program the focus explicitly (its
    // top-level window is raised and focused) and move the pointer there too.
    wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(&window), wxTopLevelWindow);
    if (top)
        top->Raise();
    wxUIActionSimulator simulator;
    const wxRect rect = window.GetScreenRect();
    simulator.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    HandleSentInput();
    window.SetFocus();
    EXPECT_TRUE(WaitUntil([&] { return (!top || top->IsActive()) && wxWindow::FindFocus() == &window; }))
        << "the window did not get the keyboard focus";
    HandleSentInput();
}

bool EditorTest::SimulateAndHandle(const std::function<void()>& simulate)
{
    // Sent once, and handled once sent; only input of which nothing at all reached the program
    // (a key sent while another window held the focus, say) is sent a second time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned before = Input().m_count;
        simulate();
        HandleSentInput();
        if (Input().m_count > before)
            return true;
    }
    return false;
}

void EditorTest::PressKey(int keyCode, int modifiers)
{
    FocusWindow(*Frame().m_sceneView);
    TypeKey(keyCode, modifiers);
}

void EditorTest::TypeKey(int keyCode, int modifiers)
{
    EXPECT_TRUE(SimulateAndHandle([&] { wxUIActionSimulator().Char(keyCode, modifiers); }))
        << "the key press never arrived";
}

void EditorTest::TypeText(const std::string& text)
{
    EXPECT_TRUE(SimulateAndHandle([&] { wxUIActionSimulator().Text(text.c_str()); }))
        << "the typed text never arrived";
}

void EditorTest::ClickAt(wxWindow& window, const wxPoint& point, int button)
{
    EXPECT_TRUE(SimulateAndHandle([&] { ClickOnly(window, point, button); })) << "the click never arrived";
}

void EditorTest::ClickTool(wxAuiToolBar& toolBar, int commandId)
{
    const wxRect rect = toolBar.GetToolRect(WindowIdOf(commandId));
    ASSERT_FALSE(rect.IsEmpty());
    ClickAt(toolBar, Centre(rect));
}

void EditorTest::ClickOnly(wxWindow& window, const wxPoint& point, int button, bool twice)
{
    // A click on the spot of the last one, with the same button, is a click of its own only
    // once the double-click time has passed since; the toolkit would take it as the second
    // half of a double click.
    static struct {
        int button = 0;
        wxPoint at;
        wxStopWatch since;
    } last;
    const wxPoint at = window.ClientToScreen(point);
    const int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (last.button == button && std::abs(last.at.x - at.x) <= 5 && std::abs(last.at.y - at.y) <= 5 &&
        last.since.Time() <= doubleClick)
        Pump(doubleClick - static_cast<int>(last.since.Time()) + 50);
    wxUIActionSimulator simulator;
    simulator.MouseMove(at);
    HandleSentInput();  // a toolbar button takes the click only once the pointer is known over it
    twice ? simulator.MouseDblClick(button) : simulator.MouseClick(button);
    XSync(wxGetX11Display(), False);  // the server has stamped the press with its time
    last.button = button;
    last.at = at;
    last.since.Start();
}

void EditorTest::RunCommand(int commandId)
{
    wxCommandEvent event(wxEVT_MENU, WindowIdOf(commandId));
    TheMainFrame().GetEventHandler()->ProcessEvent(event);
}

CapturedFrame EditorTest::CaptureView()
{
    CapturedFrame captured;
    bool done = false;
    Frame().m_sceneView->CaptureNextFrame([&](const CapturedFrame& frame) {
        captured = frame;
        done = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return done; })) << "the 3D view drew nothing";
    return captured;
}

int EditorTest::CountColour(const CapturedFrame& frame, COLORREF colour)
{
    int n = 0;
    for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
        n += frame.rgb[i] == RedOf(colour) && frame.rgb[i + 1] == GreenOf(colour) && frame.rgb[i + 2] == BlueOf(colour);
    return n;
}

bool EditorTest::SavePng(const CapturedFrame& frame, const std::string& path)
{
    if (frame.width <= 0 || frame.height <= 0)
        return false;
    wxImage image(frame.width, frame.height, false);
    std::memcpy(image.GetData(), frame.rgb.data(), frame.rgb.size());
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

bool EditorTest::SaveWindowPng(const std::string& path)
{
    return SaveScreenPng(Frame().GetScreenRect(), path);
}

bool EditorTest::SaveScreenPng(const wxRect& rect, const std::string& path)
{
    Settle();
    const wxString command = wxString::Format("/usr/bin/import -window root -crop %dx%d+%d+%d +repage %s", rect.width,
                                              rect.height, rect.x, rect.y, wxString::FromUTF8(path));
    return wxExecute(command, wxEXEC_SYNC) == 0;
}
