// The animation list: bottom pane of the left column. One row per animation: its name and
// its last frame, read from the scene as the row is drawn. The highlighted row is always the
// current animation, the one the pop-up's duplicate and delete and a label edit act on: a
// click or a key that moves the highlight makes its row current, and where the scene cannot
// take that row (no bones) the highlight stays on the current one. A right click also opens
// the pop-up to add, duplicate or delete animations.
#pragma once

#include "app/logic/IDocumentView.h"
#include "viewport/PaneDirectory.h"

#include <wx/listctrl.h>

class CAnimationView : public wxListCtrl, public IPane, public IDocumentView {
public:
    explicit CAnimationView(wxWindow* parent);

    // Rebuilt on every hint but playback, animation selection and frame changes; after undo,
    // redo and an animation selection the current animation's row is selected again.
    void OnUpdate(int hint) override;
    // The pop-up's commands: add, duplicate and delete the current animation.
    void OnAnimationCommand(int id);

private:
    wxString OnGetItemText(long item, long column) const override;
    void Rebuild();
    void ShowCurrentRow();
    void OnRowSelected(wxListEvent& event);
    void OnRowDeselected(wxListEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
};
