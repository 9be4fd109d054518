// Message boxes as the toolkit shows them to a user: one quoting a path of 65,535 bytes stays
// on the screen, its text wrapped and the path shortened in the middle.
#include "EditorTest.h"

#include "app/logic/CommandIds.h"
#include "support/CostlyFiles.h"

#include <wx/display.h>
#include <wx/timer.h>

#include <dlfcn.h>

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
