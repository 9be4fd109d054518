// The timeline's key ticks as the screen shows them: on a short animation a line two pixels
// wide at each key frame of the selected bone, as always; on a million key frames one red
// band along the track, through which the frame steps as on a short one.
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

#include <set>

TEST_F(EditorTest, KeyTicksShowOnePerColumnAndAMillionKeysStepLikeAFew)
{
    g_lastFrame = g_previousLastFrame = 100;
    StartEditor({SamplePath()});
    CHierarchyView& tree = *Frame().m_hierarchyView;
    CFrameRuler& ruler = *Frame().m_sliderView->FrameRuler();
    // Selects a bone in the tree; then the ruler's columns whose pixel halfway down the ticks
    // is the ticks' red on the screen, and the columns of a line two pixels wide at each key.
    const auto selectAndShoot = [&](int bone, const std::string& name, std::set<int>& keyLines) {
        wxRect label;
        EXPECT_TRUE(tree.GetBoundingRect(tree.ItemOfBone(bone), label, true));
        ClickAt(tree, Centre(label));
        Settle();
        const FrameRulerScale scale = ruler.Scale();
        for (int frame : ruler.GetKeyFrames())
            keyLines.insert({scale.XOf(frame) - 1, scale.XOf(frame)});
        const wxRect rect = ruler.GetScreenRect();
        const std::string path = ShotPath(name);
        wxImage shot;
        EXPECT_TRUE(wxExecute(wxString::Format("/usr/bin/import -window root -crop %dx%d+%d+%d +repage %s", rect.width,
                                               rect.height, rect.x, rect.y, wxString::FromUTF8(path)),
                              wxEXEC_SYNC) == 0 &&
                    shot.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
        std::set<int> red;
        for (int x = 0, y = ruler.FromDIP(6); x < shot.GetWidth(); ++x)
            if (shot.GetRed(x, y) == 200 && shot.GetGreen(x, y) == 0 && shot.GetBlue(x, y) == 0)
                red.insert(x);
        return red;
    };

    std::set<int> keyLines;
    EXPECT_EQ(selectAndShoot(1, "timeline_ticks_short", keyLines), keyLines);
    EXPECT_EQ(ruler.TickColumns().size(), 4u);
    SaveWindowPng(ShotPath("timeline_short_animation"));

    const std::string path = m_dir.File("million.zlkx");
    testsupport::WriteBytes(path, testsupport::SceneOfKeyedFrames(1'000'000));
    ASSERT_TRUE(Doc().OpenDocumentFile(path));
    keyLines.clear();
    EXPECT_EQ(selectAndShoot(0, "timeline_ticks_million", keyLines), keyLines);
    EXPECT_EQ(ruler.GetKeyFrames().size(), 1'000'000u);
    EXPECT_EQ(ruler.TickColumns().size(), static_cast<std::size_t>(ruler.Scale().width) + 1);
    for (int step = 0; step < 20; ++step)
        PressKey('e', wxMOD_CONTROL);
    EXPECT_TRUE(g_currentFrame == 20 && ruler.GetFrame() == 20);
    SaveWindowPng(ShotPath("timeline_million_frames"));
}
