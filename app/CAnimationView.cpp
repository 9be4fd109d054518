#include "app/CAnimationView.h"

#include "app/CKinemorphixApp.h"
#include "app/CKinemorphixDoc.h"
#include "app/CommandBars.h"
#include "app/ListPaneBody.h"
#include "app/logic/AnimationListRules.h"
#include "app/logic/CommandIds.h"
#include "app/logic/CommandTable.h"
#include "app/logic/PaneRenames.h"
#include "platform/Cp932.h"
#include "scene/CCentigrade.h"
#include "scene/Globals.h"

#include <wx/menu.h>

#include <memory>

CAnimationView::CAnimationView(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS)
{
    // A left click is the control's: it highlights the row, which selects the animation.
    ListBody(*this).Bind(wxEVT_RIGHT_DOWN, &CAnimationView::OnRightDown, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CAnimationView::OnRowSelected, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CAnimationView::OnRowDeselected, this);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &CAnimationView::OnEndLabelEdit, this);
}

void CAnimationView::OnUpdate(int hint)
{
    switch (hint) {
    case HintPlaybackStarted:
    case HintPlaybackStopped:
    case HintFrameChanged:
        return;
    case HintUndoRedo:
    case HintAnimationSelected:
        break;
    default:
        Rebuild();
        break;
    }
    ShowCurrentRow();
}

void CAnimationView::ShowCurrentRow()
{
    SelectAndFocusRow(*this, g_currentAnimation);
}

void CAnimationView::Rebuild()
{
    Freeze();
    ClearList(*this);
    InsertColumn(0, wxString::FromUTF8("アニメーション名"), wxLIST_FORMAT_LEFT, FromDIP(130));
    InsertColumn(1, wxString::FromUTF8("最後"), wxLIST_FORMAT_LEFT, FromDIP(50));
    // The rows are the scene's animations, asked for as they are drawn.
    SetItemCount(static_cast<long>(g_scene.m_animationNames.size()));
    Thaw();
}

wxString CAnimationView::OnGetItemText(long item, long column) const
{
    if (item < 0 || static_cast<std::size_t>(item) >= g_scene.m_animationNames.size())
        return {};
    if (column == 0)
        return wxString::FromUTF8(cp932::ToUtf8(g_scene.m_animationNames[item]));
    return AnimationLastFrameText(g_scene, static_cast<int>(item));
}

// Every change of the highlight, by a click, the keys (arrows, Home, End, Page Up and Down, a
// typed letter) or the pane itself, comes here. The row becomes the current animation as a
// click on it does; where the scene cannot take it, the highlight goes back to the current
// row at once, so that the row shown is the one the pop-up acts on. The pane itself only ever
// highlights the current row, which leaves nothing to do and so cannot come round again.
void CAnimationView::OnRowSelected(wxListEvent& event)
{
    event.Skip();
    const long row = event.GetIndex();
    if (row == g_currentAnimation)
        return;
    if (row >= 0 && row < GetItemCount() && SelectAnimation(g_scene, static_cast<int>(row)))
        TheDocument().UpdateAllViews(HintAnimationSelected);
    else
        ShowCurrentRow();
}

// The control takes the highlight away on its own too (a click below the last row, Ctrl+Space):
// once it is done, the current row gets it back unless another row took it meanwhile.
void CAnimationView::OnRowDeselected(wxListEvent& event)
{
    event.Skip();
    CallAfter(&CAnimationView::ShowCurrentRow);
}

void CAnimationView::OnRightDown(wxMouseEvent& event)
{
    // The clicked row is highlighted as a left click does, under the same rule.
    int flags = 0;
    SelectAndFocusRow(*this, HitTest(event.GetPosition(), flags));
    // The items' commands reach this list first, then the frame, which runs them. The press is
    // not passed on: the control would highlight the clicked row only after the menu closed,
    // after its command ran, whether or not the row could be made current.
    std::unique_ptr<wxMenu> menu(BuildPopupMenu(PopupMenuId::Animation));
    PopupMenu(menu.get());
}

void CAnimationView::OnAnimationCommand(int id)
{
    SetFocus();
    switch (id) {
    case ID_ANIMATION_ADD:
        if (!AddAnimationWithMap(g_scene))
            return;
        break;
    case ID_ANIMATION_DUPLICATE:
        if (!DuplicateCurrentAnimation(g_scene))
            return;
        break;
    case ID_ANIMATION_DELETE:
        DeleteCurrentAnimation(g_scene);
        break;
    default:
        return;
    }
    CKinemorphixDoc& document = TheDocument();
    document.UpdateAllViews(HintKeysChanged);
    document.SetModifiedFlag(true);
}

void CAnimationView::OnEndLabelEdit(wxListEvent& event)
{
    FinishRowRename(*this, event, RenameAnimation);
}
