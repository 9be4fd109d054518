/*
 * Draws the ruler and turns clicks, drags and keys into frame changes. Every setter clamps to
 * 0..m_lastFrame, compares with the stored value and repaints only on a change. The tick columns
 * are cached and rebuilt lazily by TickColumns when the keys change or the Scale differs, so a
 * resize or a new last frame also rebuilds them. User moves go through MoveByUser, which alone
 * sends wxEVT_SLIDER; SetFrame sends nothing.
 */
#include "app/CFrameRuler.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// Rows of the ruler from the top, in pixels at normal resolution.
constexpr int kTickTop = 1;
constexpr int kTrackY = 14;
constexpr int kLabelTop = 22;
constexpr int kHeight = 38;
constexpr int kSideMargin = 8;

}  // namespace

CFrameRuler::CFrameRuler(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)
{
    // Needed with wxAutoBufferedPaintDC: OnPaint clears and draws the whole client itself, so
    // there is no separate background erase to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CFrameRuler::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CFrameRuler::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CFrameRuler::OnMouse, this);
    Bind(wxEVT_MOTION, &CFrameRuler::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &CFrameRuler::OnKeyDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CFrameRuler::OnCaptureLost, this);
    // The thumb's colour depends on HasFocus, so a focus change repaints.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) { Refresh(false); event.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) { Refresh(false); event.Skip(); });
}

wxSize CFrameRuler::DoGetBestClientSize() const
{
    return FromDIP(wxSize(200, kHeight));
}

void CFrameRuler::SetLastFrame(int lastFrame)
{
    // A negative last frame becomes 0. The tick cache is not marked stale here: m_lastFrame is
    // part of Scale, so TickColumns sees a changed scale and rebuilds.
    lastFrame = std::max(lastFrame, 0);
    if (lastFrame == m_lastFrame)
        return;
    m_lastFrame = lastFrame;
    m_frame = std::clamp(m_frame, 0, m_lastFrame);
    Refresh(false);
}

void CFrameRuler::SetFrame(int frame)
{
    frame = std::clamp(frame, 0, m_lastFrame);
    if (frame == m_frame)
        return;
    m_frame = frame;
    Refresh(false);
}

void CFrameRuler::SetKeyFrames(std::vector<int> frames)
{
    // Sorting makes the same frames in any order compare equal to the stored keys, so an unchanged
    // set neither invalidates nor repaints.
    if (!std::ranges::is_sorted(frames))
        std::ranges::sort(frames);
    if (frames == m_keyFrames)
        return;
    m_keyFrames = std::move(frames);
    m_tickColumnsValid = false;
    Refresh(false);
}

const std::vector<int>& CFrameRuler::TickColumns()
{
    const FrameRulerScale scale = Scale();
    // For example, a resize changes the scale's width, so the columns are found again even though
    // the keys did not change.
    if (!m_tickColumnsValid || !(scale == m_tickScale)) {
        m_tickColumns = scale.TickColumns(m_keyFrames);
        m_tickScale = scale;
        m_tickColumnsValid = true;
    }
    return m_tickColumns;
}

FrameRulerScale CFrameRuler::Scale() const
{
    const int margin = FromDIP(kSideMargin);
    // The width is at least 1: a 10 px client with an 8 px margin gives 10 - 16 = -6, which
    // becomes 1.
    return {margin, std::max(GetClientSize().x - 2 * margin, 1), m_lastFrame};
}

void CFrameRuler::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // A strip of the window colour, framed, so the ruler reads as one control.
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(GetClientRect());
    const FrameRulerScale scale = Scale();
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const int trackY = FromDIP(kTrackY);

    // The track, sunken.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(scale.left - 2, trackY - 2, scale.width + 5, FromDIP(4) + 1);

    // Numbered marks below the track.
    dc.SetFont(GetFont().Smaller());
    dc.SetTextForeground(text);
    dc.SetPen(wxPen(text));
    const int step = scale.LabelStep(FromDIP(36));
    // The frame is a long long so that adding the step near the int maximum cannot overflow before
    // the loop test.
    for (long long frame = 0; frame <= m_lastFrame; frame += step) {
        const int x = scale.XOf(static_cast<int>(frame));
        dc.DrawLine(x, trackY + FromDIP(4), x, trackY + FromDIP(7));
        const wxString label = wxString::Format("%lld", frame);
        const wxSize extent = dc.GetTextExtent(label);
        // Each label is centred on its mark but kept inside the client, so the first and last
        // labels are not cut off at the edges.
        dc.DrawText(label, std::clamp(x - extent.x / 2, 0, std::max(GetClientSize().x - extent.x, 0)),
                    FromDIP(kLabelTop));
    }

    // A tick above the track at every key frame, one line per pixel column however many keys
    // it holds. Where the frames outnumber the pixels, ticks in neighbouring columns run
    // together: such a run is filled as one band of the lines' outline.
    const int tickWidth = FromDIP(2), tickHalf = tickWidth / 2;
    const int tickTop = FromDIP(kTickTop), tickBottom = trackY - FromDIP(2);
    const wxPen tickPen(wxColour(200, 0, 0), tickWidth);
    dc.SetPen(tickPen);
    dc.SetBrush(wxBrush(tickPen.GetColour()));
    const std::vector<int>& columns = TickColumns();
    // Runs are merged only when there are more frames than track pixels; otherwise neighbouring
    // columns are distinct keys and each gets its own line.
    const bool dense = scale.lastFrame > scale.width;
    for (std::size_t first = 0, end = 0; first < columns.size(); first = end) {
        end = first + 1;
        // For example, columns 40, 41, 42 and 50 give a band from 40 to 42, then a single line at
        // 50.
        while (dense && end < columns.size() && columns[end] == columns[end - 1] + 1)
            ++end;
        const int left = columns[first], right = columns[end - 1];
        if (left == right) {
            dc.DrawLine(left, tickTop, left, tickBottom);
            continue;
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        // The band is widened by half the pen on each side to match the lines' outline; the
        // transparent pen lets the brush fill it alone, and the tick pen is restored afterwards.
        dc.DrawRoundedRectangle(left - tickHalf, tickTop - tickHalf, right - left + tickWidth,
                                tickBottom - tickTop + tickWidth, tickHalf);
        dc.SetPen(tickPen);
    }

    // The thumb at the current frame.
    const int x = scale.XOf(m_frame);
    const wxColour thumb = HasFocus() ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(wxPen(text));
    dc.SetBrush(wxBrush(thumb));
    const int half = FromDIP(5);
    dc.DrawRoundedRectangle(x - half, trackY - FromDIP(5), 2 * half + 1, FromDIP(14), FromDIP(2));
}

void CFrameRuler::OnMouse(wxMouseEvent& event)
{
    if (event.LeftDown()) {
        SetFocus();
        // Capturing keeps drag events coming when the pointer leaves the control.
        if (!HasCapture())
            CaptureMouse();
        MoveByUser(Scale().FrameAt(event.GetX()));
    } else if (event.LeftUp()) {
        if (HasCapture())
            ReleaseMouse();
    } else if (event.Dragging() && HasCapture()) {
        MoveByUser(Scale().FrameAt(event.GetX()));
    }
}

// Nothing to undo here: once capture is lost, HasCapture is false, so further motion no longer
// drags.
void CFrameRuler::OnCaptureLost(wxMouseCaptureLostEvent&) {}

void CFrameRuler::OnKeyDown(wxKeyEvent& event)
{
    // A page is a tenth of the range, at least 1: a last frame of 100 gives 10, a last frame of 5
    // gives 1.
    const int page = std::max(m_lastFrame / 10, 1);
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_DOWN:
        MoveByUser(m_frame - 1);
        break;
    case WXK_RIGHT:
    case WXK_UP:
        MoveByUser(m_frame + 1);
        break;
    case WXK_PAGEUP:
        MoveByUser(m_frame - page);
        break;
    case WXK_PAGEDOWN:
        MoveByUser(m_frame + page);
        break;
    case WXK_HOME:
        MoveByUser(0);
        break;
    case WXK_END:
        MoveByUser(m_lastFrame);
        break;
    default:
        // Other keys are passed on, so keys such as Tab still reach the parent.
        event.Skip();
        break;
    }
}

void CFrameRuler::MoveByUser(int frame)
{
    frame = std::clamp(frame, 0, m_lastFrame);
    // A key held at either end therefore sends no repeated events.
    if (frame == m_frame)
        return;
    SetFrame(frame);
    wxCommandEvent changed(wxEVT_SLIDER, GetId());
    changed.SetEventObject(this);
    changed.SetInt(m_frame);
    ProcessWindowEvent(changed);
}
