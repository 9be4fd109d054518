// The timeline's frame ruler: a track from frame 0 to the last frame with numbered marks,
// a tick above the track at every key frame of the selected bone and a thumb at the current
// frame. Clicking or dragging moves the thumb, as do the arrow keys, Page Up and Down, Home
// and End; every move the user makes sends wxEVT_SLIDER with the frame.
#pragma once

#include "app/logic/FrameRulerScale.h"

#include <wx/control.h>

#include <vector>

class CFrameRuler : public wxControl {
public:
    explicit CFrameRuler(wxWindow* parent, wxWindowID id = wxID_ANY);

    void SetLastFrame(int lastFrame);
    int GetLastFrame() const { return m_lastFrame; }
    // Moves the thumb (no event).
    void SetFrame(int frame);
    int GetFrame() const { return m_frame; }
    // The frames that get a tick (kept in ascending order).
    void SetKeyFrames(std::vector<int> frames);
    const std::vector<int>& GetKeyFrames() const { return m_keyFrames; }
    // The x of every pixel column that shows a tick, left to right: a column holding several
    // key frames is drawn once, so a paint costs the width, not the keys.
    const std::vector<int>& TickColumns();

    // The track as laid out now (client pixels).
    FrameRulerScale Scale() const;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Moves the thumb as the user asked and tells the owner.
    void MoveByUser(int frame);

    int m_lastFrame = 100;
    int m_frame = 0;
    std::vector<int> m_keyFrames;
    // The tick columns as last found, and the track they were found for; found again when
    // the keys, the last frame or the width change.
    std::vector<int> m_tickColumns;
    FrameRulerScale m_tickScale;
    bool m_tickColumnsValid = false;
};
