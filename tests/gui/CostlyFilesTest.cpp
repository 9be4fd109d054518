// Files of a few megabytes whose records, read naively, cost gigabytes, opened in the running
// editor one after another: each is refused with its message and leaves an empty document,
// and the editor's peak memory over all of them stays under 512 MB. Edits and files that
// would take the pose samples past their budget are refused and change nothing.
#include "EditorTest.h"

#include "app/CKinemorphixDoc.h"
#include "app/CMainFrame.h"
#include "app/CSliderView.h"
#include "scene/CCentigrade.h"
#include "scene/SceneFile.h"
#include "support/CostlyFiles.h"

#include <wx/textctrl.h>

#include <fstream>
#include <tuple>

namespace {

// The process's peak resident memory in kB.
double PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0.0;
}

}  // namespace

TEST_F(EditorTest, CostlyFilesAreRefusedAndTheEditorStaysSmall)
{
    StartEditor();
    for (const testsupport::CostlyFile kind : testsupport::kCostlyFiles) {
        const std::string path = testsupport::WriteCostlyFile(kind, m_dir.Path());
        const bool model = kind == testsupport::CostlyFile::ModelOfManyMaterials;
        m_chooser.Answer(path);
        wxTEST_DIALOG(PressKey('o', wxMOD_CONTROL),
                      ExpectMessage(model ? "マテリアルかボーンが多すぎます" : "の形式が正しくありません"));
        EXPECT_TRUE(g_scene.m_models.empty() && g_scene.m_bones.empty() && g_scene.m_materials.empty()) << path;
        EXPECT_EQ(g_scene.m_animationNames.size(), 1u) << path;
        std::filesystem::remove(path);
    }
    EXPECT_LT(PeakResidentKb(), 512.0 * 1024);
}

TEST_F(EditorTest, BonesTimesFramesPastTheBudgetAreRefusedAndTheDocumentStays)
{
    const std::string manyBones = m_dir.Write("bones10381.mqo", testsupport::BoneModelText(10381));
    const std::string someBones = m_dir.Write("bones1024.mqo", testsupport::BoneModelText(1024));
    const std::vector<std::uint8_t> scene = testsupport::SceneOfEmptyRecords({.bones = 1, .samples = 1'000'001});
    const std::string longScene =
        m_dir.Write("long.zlkx", std::string_view(reinterpret_cast<const char*>(scene.data()), scene.size()));
    const auto state = [this] {
        return std::tuple(Doc().GetTitle(), g_scene.m_bones.size(), scenefile::HeldSamples(g_scene), g_lastFrame,
                          Frame().m_sliderView->LastFrameEdit()->GetValue().utf8_string());
    };

    // 10,381 bones open at 101 frames; 100,000 frames would ask for 79 GB.
    StartEditor({manyBones});
    const auto opened = state();
    ASSERT_EQ(std::get<2>(opened), 10381u * 101);
    wxTextCtrl& lastFrame = *Frame().m_sliderView->LastFrameEdit();
    FocusWindow(lastFrame);
    lastFrame.SelectAll();
    TypeText("100000");
    wxTEST_DIALOG(TypeKey(WXK_TAB), ExpectMessage("ボーンとフレームが多すぎます"));
    EXPECT_EQ(state(), opened);
    EXPECT_TRUE(Doc().IsModified());

    // A scene of 10^6 frames, then a model of 1,024 bones at that length: 78 GB.
    m_chooser.Answer(longScene);
    wxTEST_DIALOG(PressKey('o', wxMOD_CONTROL), ExpectMessage("への変更を保存しますか", wxID_NO));
    const auto scene10e6 = state();
    ASSERT_EQ(std::get<4>(scene10e6), "1000000");
    m_chooser.Answer(someBones);
    wxTEST_DIALOG(PressKey('o', wxMOD_CONTROL), ExpectMessage("「" + someBones + "」を開けませんでした。"));
    EXPECT_EQ(state(), scene10e6);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_LT(PeakResidentKb(), 1024.0 * 1024);
}
