// The timeline's key ticks as the screen shows them: on a short animation a tick two pixels
// wide at each key frame of the selected bone, where it always was; on an animation of a
// million key frames one red band along the track, and stepping and playback go on as on a
// short one.
#include "EditorTest.h"

#include "app/CFrameRuler.h"
#include "app/CHierarchyView.h"
#include "app/CKinemorphixDoc.h"
#include "app/CMainFrame.h"
#include "app/CSliderView.h"
#include "scene/CCentigrade.h"
#include "scene/Globals.h"
#include "support/CostlyFiles.h"

#include <wx/image.h>
#include <wx/textctrl.h>

#include <set>

namespace {

// The columns of the ruler, as the screen shows it, holding the ticks' red in the row halfway
// down the ticks.
std::set<int> RedColumns(CFrameRuler& ruler, const std::string& path)
{
    const wxRect rect = ruler.GetScreenRect();
    const wxString command = wxString::Format("/usr/bin/import -window root -crop %dx%d+%d+%d +repage %s", rect.width,
                                              rect.height, rect.x, rect.y, wxString::FromUTF8(path));
    wxImage shot;
    if (wxExecute(command, wxEXEC_SYNC) != 0 || !shot.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG))
        return {};
    std::set<int> columns;
    const int y = ruler.FromDIP(6);
    for (int x = 0; x < shot.GetWidth(); ++x)
        if (shot.GetRed(x, y) == 200 && shot.GetGreen(x, y) == 0 && shot.GetBlue(x, y) == 0)
            columns.insert(x);
    return columns;
}

}  // namespace

TEST_F(EditorTest, KeyTicksShowOnePerColumnAndAMillionKeysStepLikeAFew)
{
    g_lastFrame = g_previousLastFrame = 100;
    StartEditor({SamplePath()});
    CHierarchyView& tree = *Frame().m_hierarchyView;
    CSliderView& timeline = *Frame().m_sliderView;
    CFrameRuler& ruler = *timeline.FrameRuler();
    const auto clickBone = [&](int bone) {
        wxRect label;
        ASSERT_TRUE(tree.GetBoundingRect(tree.ItemOfBone(bone), label, true));
        ClickAt(tree, Centre(label));
        ASSERT_EQ(g_scene.m_selectedBone, bone);
        Pump(200);
    };

    // A short walk: each key's own line, two pixels wide, and nothing between.
    clickBone(1);
    const FrameRulerScale scale = ruler.Scale();
    std::vector<int> keyColumns;
    std::set<int> red;
    for (int frame : ruler.GetKeyFrames()) {
        keyColumns.push_back(scale.XOf(frame));
        red.insert({scale.XOf(frame) - 1, scale.XOf(frame)});
    }
    ASSERT_EQ(keyColumns.size(), 4u);
    EXPECT_EQ(ruler.TickColumns(), keyColumns);
    EXPECT_EQ(RedColumns(ruler, ShotPath("timeline_ticks_short")), red);
    SaveWindowPng(ShotPath("timeline_short_animation"));

    // A million key frames: every column of the track holds a tick, drawn as one band.
    const std::string path = m_dir.File("million.zlkx");
    testsupport::WriteBytes(path, testsupport::SceneOfKeyedFrames(1'000'000));
    ASSERT_TRUE(Doc().OpenDocumentFile(path));
    clickBone(0);
    ASSERT_EQ(ruler.GetKeyFrames().size(), 1'000'000u);
    const FrameRulerScale track = ruler.Scale();
    EXPECT_EQ(ruler.TickColumns().size(), static_cast<std::size_t>(track.width) + 1);
    red.clear();
    for (int x = track.left - 1; x <= track.left + track.width; ++x)
        red.insert(x);
    EXPECT_EQ(RedColumns(ruler, ShotPath("timeline_ticks_million")), red);

    for (int step = 0; step < 20; ++step)
        PressKey('e', wxMOD_CONTROL);
    EXPECT_TRUE(g_currentFrame == 20 && ruler.GetFrame() == 20);
    EXPECT_EQ(timeline.CurrentFrameEdit()->GetValue().utf8_string(), "20");
    PressKey('b', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([] { return g_currentFrame >= 40; }, 5000));
    PressKey('d', wxMOD_CONTROL);
    EXPECT_FALSE(timeline.IsTimerRunning());
    EXPECT_EQ(ruler.GetFrame(), g_currentFrame);
    SaveWindowPng(ShotPath("timeline_million_frames"));
}
