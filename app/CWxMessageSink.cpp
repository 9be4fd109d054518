#include "app/CWxMessageSink.h"

#include "app/logic/MessageText.h"

#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// The text fitted to the screen the box opens on: lines no wider than about two thirds of it
// and no more of them than about half of its height takes, so that the box and its buttons
// stay on the screen whatever path or name the message quotes.
wxString FitToScreen(const wxString& text, wxWindow* parent)
{
    const int index = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    wxScreenDC dc;
    // The box may show its text a size larger than the usual font.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Scaled(1.25f));
    const int column = std::max({dc.GetCharWidth(), (dc.GetTextExtent(wxString::FromUTF8("あ")).x + 1) / 2, 1});
    const int line = std::max(dc.GetCharHeight(), 1);
    // Lines no longer than the toolkit's own wrapping width, about 45 columns.
    const int columns = std::clamp(area.width * 2 / 3 / column, 16, 44);
    const int lines = std::clamp(area.height / 2 / line, 3, 40);
    return wxString::FromUTF8(FitMessageText(text.utf8_string(), columns, lines));
}

}  // namespace

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    wxMessageDialog dialog(parent, FitToScreen(text, parent), caption, style);
    const wxString yes = wxString::FromUTF8("はい");
    const wxString no = wxString::FromUTF8("いいえ");
    const wxString cancel = wxString::FromUTF8("キャンセル");
    const wxString ok = "OK";
    if (style & wxYES_NO) {
        if (style & wxCANCEL)
            dialog.SetYesNoCancelLabels(yes, no, cancel);
        else
            dialog.SetYesNoLabels(yes, no);
    } else if (style & wxCANCEL) {
        dialog.SetOKCancelLabels(ok, cancel);
    } else {
        dialog.SetOKLabel(ok);
    }
    return dialog.ShowModal();
}

namespace {

class CWxLogBoxes : public wxLogGui {
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override
    {
        ShowMessageBox(message, title, style, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    }
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&, const wxArrayLong&,
                                   const wxString& title, int style) override
    {
        DoShowSingleLogMessage(wxJoin(messages, '\n', '\0'), title, style);
    }
};

}  // namespace

void UseMessageBoxesForLog()
{
    wxLog* const current = wxLog::GetActiveTarget();
    if (current && (!dynamic_cast<wxLogGui*>(current) || dynamic_cast<CWxLogBoxes*>(current)))
        return;
    delete wxLog::SetActiveTarget(new CWxLogBoxes);
}

MessageResult CWxMessageSink::Show(const std::string& textUtf8, MessageButtons buttons, MessageIcon icon)
{
    long style = 0;
    switch (buttons) {
    case MessageButtons::Ok: style = wxOK; break;
    case MessageButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MessageButtons::YesNo: style = wxYES_NO; break;
    case MessageButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
    }
    switch (icon) {
    case MessageIcon::None: style |= wxICON_NONE; break;
    case MessageIcon::Information: style |= wxICON_INFORMATION; break;
    case MessageIcon::Warning: style |= wxICON_WARNING; break;
    case MessageIcon::Error: style |= wxICON_ERROR; break;
    case MessageIcon::Question: style |= wxICON_QUESTION; break;
    }
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    switch (ShowMessageBox(wxString::FromUTF8(textUtf8), "Kinemorphix", style, parent)) {
    case wxID_YES: return MessageResult::Yes;
    case wxID_NO: return MessageResult::No;
    case wxID_CANCEL: return MessageResult::Cancel;
    default: return MessageResult::Ok;
    }
}
