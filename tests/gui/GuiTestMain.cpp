// The GUI tests' program: the real application object, started once, with an event loop
// that the tests pump; a fresh editor per test (EditorTest).
#include "EditorTest.h"

#include "StartApplication.h"

#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>

namespace {

// A dialog no test expected: the test fails and the dialog is cancelled, so nothing hangs.
class UnexpectedDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (EditorTest::RealMessageBoxes() && wxDynamicCast(dialog, wxMessageDialog))
            return wxID_NONE;
        wxString text = dialog->GetTitle();
        if (auto* message = wxDynamicCast(dialog, wxMessageDialog))
            text += ": " + message->GetMessage();
        ADD_FAILURE() << "unexpected dialog " << text.utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void OnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
              const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion in " << function.utf8_string() << ": " << condition.utf8_string() << " "
        << message.utf8_string();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const bool display = std::getenv("DISPLAY") && !testing::GTEST_FLAG(list_tests);
    EditorTest::SetDisplayAvailable(display);
    if (!display)
        return RUN_ALL_TESTS();

    testsupport::TempDir home;
    wxSetAssertHandler(OnAssert);
    const int failed = StartApplication(home, argv[0]);
    if (failed == 2)
        return 1;
    int result = 1;
    if (!failed) {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        UnexpectedDialogs unexpected;
        unexpected.Register();
        result = RUN_ALL_TESTS();
        unexpected.Unregister();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return result;
}
