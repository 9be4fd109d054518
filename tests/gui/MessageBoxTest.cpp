// Message boxes as the toolkit shows them to a user: one quoting a path of 65,535 bytes stays
// on the screen, its text wrapped and the path shortened in the middle.
#include "EditorTest.h"

#include "app/logic/CommandIds.h"
#include "platform/Cp932.h"
#include "support/CostlyFiles.h"

#include <wx/display.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <tuple>

namespace {

// The toolkit's own message box, looked for among its windows while it is up: its place and
// size are kept, the screen is shot, and OK answers it. The toolkit is reached by name, as its
// headers are not the tests'.
class NativeMessageBox {
public:
    explicit NativeMessageBox(std::string shot) : m_shot(std::move(shot))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(200);
    }

    bool seen = false;
    wxRect rect;

private:
    struct List {
        void* data;
        List* next;
    };
    template <class Function>
    static Function* Gtk(const char* name)
    {
        return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
    }

    void Look()
    {
        const auto messageType = Gtk<unsigned long()>("gtk_message_dialog_get_type");
        const auto isA = Gtk<int(void*, unsigned long)>("g_type_check_instance_is_a");
        List* const windows = Gtk<List*()>("gtk_window_list_toplevels")();
        for (List* w = windows; w && !seen; w = w->next) {
            if (!isA(w->data, messageType()) || !Gtk<int(void*)>("gtk_widget_get_visible")(w->data))
                continue;
            Gtk<void(void*, int*, int*)>("gtk_window_get_position")(w->data, &rect.x, &rect.y);
            Gtk<void(void*, int*, int*)>("gtk_window_get_size")(w->data, &rect.width, &rect.height);
            wxExecute("/usr/bin/import -window root " + wxString::FromUTF8(m_shot), wxEXEC_SYNC);
            seen = true;
            m_timer.Stop();
            Gtk<void(void*, int)>("gtk_dialog_response")(w->data, -5);  // OK
        }
        Gtk<void(List*)>("g_list_free")(windows);
    }

    std::string m_shot;
    wxTimer m_timer;
};

class MessageBoxTest : public EditorTest {
protected:
    void TearDown() override
    {
        s_realMessageBoxes = false;
        EditorTest::TearDown();
    }
};

}  // namespace

TEST_F(MessageBoxTest, AMessageQuotingAPathOf65535BytesStaysOnTheScreen)
{
    const std::vector<std::uint8_t> scene = testsupport::SceneOfEmptyRecords({.pathBytes = 65535, .pathByte = 'a'});
    const std::string path =
        m_dir.Write("long-path.zlkx", std::string_view(reinterpret_cast<const char*>(scene.data()), scene.size()));
    StartEditor();
    s_realMessageBoxes = true;
    NativeMessageBox box(ShotPath("message_long_path"));
    m_chooser.Answer(path);
    RunCommand(ID_FILE_OPEN);  // the box takes the keyboard, so no key of ours would end
    ASSERT_TRUE(box.seen);
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(screen.Contains(box.rect)) << box.rect.x << "," << box.rect.y << " " << box.rect.width << "x"
                                           << box.rect.height;
    EXPECT_LT(box.rect.width, screen.width * 3 / 4);
}

// The textures of a model named by an ordinary Japanese path of 167 bytes and by paths of
// 3,000 bytes, Japanese and ASCII: the box shows the first whole and the others cut once in
// the middle, each with its start and its file name.
TEST_F(MessageBoxTest, TheTextureReportShowsTheFileNameOfEveryLongPath)
{
    const std::string folder = "C:\\Users\\山田太郎\\OneDrive\\ドキュメント\\メタセコイア\\";
    const std::string file = "テクスチャ\\肌テクスチャ_最終版.png";
    const std::string ordinary = folder + "キャラクター制作\\忍者プロジェクト\\" + file;
    std::string deep = folder, ascii = "D:\\work\\";
    while (deep.size() + file.size() < 3000 - 25)
        deep += "キャラクター制作\\";
    deep += std::string(3000 - 1 - deep.size() - file.size(), 'x') + "\\" + file;
    while (ascii.size() < 3000 - 30)
        ascii += "chapter\\";
    ascii += std::string(3000 - ascii.size() - 15, 'x') + "\\skin_final.png";
    ASSERT_EQ(std::tuple(ordinary.size(), deep.size(), ascii.size()), std::tuple(167u, 3000u, 3000u));
    std::string model = "Metasequoia Document\r\nFormat Text Ver 1.0\r\nMaterial 3 {\r\n";
    for (const std::string& path : {ordinary, deep, ascii})
        model += "\t\"m\" tex(\"" + cp932::FromUtf8(path) + "\")\r\n";
    const std::string path = m_dir.Write("long-names.mqo", model + "}\r\nEof\r\n");

    std::string text;
    wxTEST_DIALOG(StartEditor({path}),
                  ExpectMessage("テクスチャファイルの読み込みに失敗しました\n" + ordinary + "\n" + folder, wxID_OK, &text));
    const std::string shown = WithoutLineBreaks(text);
    const auto count = [&](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = shown.find(part); at != std::string::npos; at = shown.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(std::tuple(count("\\" + file), count("…")), std::tuple(2u, 2u)) << text;
    EXPECT_NE(shown.find("最終版.pngD:\\work\\chapter\\chapter\\"), std::string::npos) << text;
    EXPECT_TRUE(shown.ends_with("xxxx\\skin_final.png")) << text;
}
