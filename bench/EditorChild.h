// What the benchmarks that run the whole editor in a child process share: letting it settle
// after a step, and answering the dialogs it shows.
#pragma once

#include "app/CMainFrame.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

// Lets the editor handle what a step set off (events, idle work, paints).
inline void Settle()
{
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
    TheMainFrame().Update();
}

// Any dialog (the message of a refused file or a failed save) is answered with Cancel and
// counted.
class CountDialogs : public wxModalDialogHook {
public:
    int m_count = 0;

protected:
    int Enter(wxDialog*) override { return ++m_count, wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};
