// The editor's application object started in a process of the GUI tests or of a benchmark's
// child as the program starts it, with a profile and data folder of its own, no desktop
// settings service and X11 for the GL canvas. Needs a display.
#pragma once

#include "app/CKinemorphixApp.h"
#include "support/TempFiles.h"

#include <wx/log.h>

#include <cstdlib>
#include <string>

// 0 once the application has started; 2 when the toolkit did not start, 3 when the
// application did not.
inline int StartApplication(const testsupport::TempDir& home, const char* programName)
{
    setenv("XDG_CONFIG_HOME", (home.Path() + "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.Path() + "data").c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GDK_BACKEND", "x11", 1);
    CKinemorphixApp::SetEditorStartedByOnInit(false);
    wxApp::SetInstance(new CKinemorphixApp);
    static std::string name;
    name = programName;
    static char* argv[] = {name.data(), nullptr};
    int argc = 1;
    if (!wxEntryStart(argc, argv))
        return 2;
    wxLog::SetActiveTarget(new wxLogStderr);
    return wxTheApp->CallOnInit() ? 0 : 3;
}
