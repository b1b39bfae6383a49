/*
 * Paints a zoomed image with its grid and turns pointer and wheel events into callbacks. The
 * setters store state and request a repaint; OnPaint turns the scroll position into a rectangle of
 * zoomed pixels, and Render scales and paints the sheet pixels under it. Pointer positions go
 * through the same unscrolled coordinates to CellAt, whose answer reaches the hover sink.
 * Ctrl+wheel calls the zoom sink and leaves m_zoom alone; the zoom changes through SetZoom.
 */
#include "PreviewCanvas.h"

#include <algorithm>

#include <wx/dcbuffer.h>

namespace {
// Grey-blue lines read on the white ground and on the sixteen colours alike.
const wxColour kGridColour(128, 128, 192);
// Two mid greys, far enough from white and from black that a white arrow
// and a black outline both stand out on either square.
const wxColour kCheckLight(153, 153, 153);
const wxColour kCheckDark(110, 110, 110);
const wxColour kDarkGround(32, 32, 32);
const wxColour kLightGround(255, 255, 255);
}  // namespace

CPreviewCanvas::CPreviewCanvas(wxWindow* parent)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(96, 96, 96));
    Bind(wxEVT_PAINT, &CPreviewCanvas::OnPaint, this);
    Bind(wxEVT_MOTION, &CPreviewCanvas::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CPreviewCanvas::OnLeave, this);
    Bind(wxEVT_MOUSEWHEEL, &CPreviewCanvas::OnWheel, this);
}

void CPreviewCanvas::SetPicture(const wxImage& picture, int cellSize) {
    m_picture = picture;
    m_cellSize = cellSize;
    // The zoom stays as it was, but the virtual size depends on the picture too and has to be
    // worked out again.
    SetZoom(m_zoom);
}

void CPreviewCanvas::SetZoom(int zoom) {
    // Clamped here, so a caller may step past either end: 8 plus 1 stays 8.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const wxSize size = m_picture.IsOk() ? m_picture.GetSize() * m_zoom : wxSize(0, 0);
    SetVirtualSize(size);
    // One scroll step is four sheet pixels at any zoom, 4 units at 1x and 32 at 8x.
    SetScrollRate(std::max(1, m_zoom * 4), std::max(1, m_zoom * 4));
    Refresh();
}

void CPreviewCanvas::ShowGrid(bool shown) {
    m_grid = shown;
    Refresh();
}

void CPreviewCanvas::SetGround(Ground ground) {
    m_ground = ground;
    Refresh();
}

void CPreviewCanvas::Render(wxDC& dc, const wxRect& area) const {
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!m_picture.IsOk()) {
        return;
    }
    // Only the sheet pixels under the area are scaled: a large sheet at 8x
    // would not fit in memory whole.
    const wxRect sheet(wxPoint(0, 0), m_picture.GetSize() * m_zoom);
    const wxRect shown = area.Intersect(sheet);
    if (shown.IsEmpty()) {
        return;
    }
    const int left = shown.x / m_zoom, top = shown.y / m_zoom;
    // GetRight and GetBottom are inclusive, hence the + 1 in the source size. At 4x, a shown span
    // of 10 to 29 gives sheet pixels 2 to 7, six of them, scaled to 24.
    const int right = (shown.GetRight() / m_zoom), bottom = (shown.GetBottom() / m_zoom);
    const wxRect source(left, top, right - left + 1, bottom - top + 1);
    const wxImage part =
        m_picture.GetSubImage(source).Scale(source.width * m_zoom, source.height * m_zoom, wxIMAGE_QUALITY_NEAREST);
    // Whole sheet pixels are drawn, so the part may begin before the area: with area.x 10 at 4x,
    // left is 2 and the bitmap starts at 8 - 10 = -2.
    const wxPoint at(left * m_zoom - area.x, top * m_zoom - area.y);
    if (part.HasAlpha()) {
        DrawGround(dc, wxRect(at, part.GetSize()));
    }
    dc.DrawBitmap(wxBitmap(part), at, true);

    if (!m_grid || m_cellSize <= 0) {
        return;
    }
    // A line on the first pixel column and row of every cell, and one closing
    // the last cells on the right and at the bottom.
    dc.SetPen(wxPen(kGridColour, 1));
    const int step = m_cellSize * m_zoom;
    // Starts at the cell border at or before the shown part. With 16-pixel cells at 2x on a sheet
    // 64 zoomed pixels wide, x takes 0, 32 and 64; the last is pulled back to 63, the sheet's
    // final column.
    for (int x = (shown.x / step) * step; x <= std::min(shown.GetRight() + 1, sheet.GetRight() + 1); x += step) {
        const int px = std::min(x, sheet.GetRight()) - area.x;
        dc.DrawLine(px, shown.y - area.y, px, shown.GetBottom() + 1 - area.y);
    }
    for (int y = (shown.y / step) * step; y <= std::min(shown.GetBottom() + 1, sheet.GetBottom() + 1); y += step) {
        const int py = std::min(y, sheet.GetBottom()) - area.y;
        dc.DrawLine(shown.x - area.x, py, shown.GetRight() + 1 - area.x, py);
    }
}

void CPreviewCanvas::DrawGround(wxDC& dc, const wxRect& area) const {
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (m_ground != Ground::Checker) {
        dc.SetBrush(wxBrush(m_ground == Ground::Dark ? kDarkGround : kLightGround));
        dc.DrawRectangle(area);
        return;
    }
    // The checkerboard's squares stay put in the window as the sheet
    // scrolls over them.
    constexpr int kSquare = 8;
    dc.SetBrush(wxBrush(kCheckLight));
    dc.DrawRectangle(area);
    dc.SetBrush(wxBrush(kCheckDark));
    // Division rounds toward zero, so a negative start needs one more square: -2 gives 0 - 8 = -8.
    const int left = area.x / kSquare * kSquare - (area.x < 0 ? kSquare : 0);
    const int top = area.y / kSquare * kSquare - (area.y < 0 ? kSquare : 0);
    for (int y = top; y < area.GetBottom() + 1; y += kSquare) {
        for (int x = left; x < area.GetRight() + 1; x += kSquare) {
            // Compared with 0 and not 1, because the remainder is -1 for an odd negative sum.
            if (((x / kSquare) + (y / kSquare)) % 2 != 0) {
                dc.DrawRectangle(wxRect(x, y, kSquare, kSquare).Intersect(area));
            }
        }
    }
}

wxPoint CPreviewCanvas::CellAt(const wxPoint& zoomed) const {
    if (!m_picture.IsOk() || m_cellSize <= 0 || zoomed.x < 0 || zoomed.y < 0) {
        return wxPoint(-1, -1);
    }
    const int x = zoomed.x / m_zoom, y = zoomed.y / m_zoom;
    if (x >= m_picture.GetWidth() || y >= m_picture.GetHeight()) {
        return wxPoint(-1, -1);
    }
    return wxPoint(x / m_cellSize, y / m_cellSize);
}

void CPreviewCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxPoint origin = CalcUnscrolledPosition(wxPoint(0, 0));
    Render(dc, wxRect(origin, GetClientSize()));
}

void CPreviewCanvas::OnMotion(wxMouseEvent& event) {
    if (m_hover) {
        const wxPoint cell = CellAt(CalcUnscrolledPosition(event.GetPosition()));
        m_hover(cell.x, cell.y);
    }
    event.Skip();
}

void CPreviewCanvas::OnLeave(wxMouseEvent& event) {
    if (m_hover) {
        m_hover(-1, -1);
    }
    event.Skip();
}

void CPreviewCanvas::OnWheel(wxMouseEvent& event) {
    if (event.ControlDown() && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL && m_zoomStep) {
        // Only the direction of the turn counts, not its size. Returning without Skip keeps the
        // canvas from scrolling as well.
        m_zoomStep(event.GetWheelRotation() > 0 ? 1 : -1);
        return;
    }
    event.Skip();
}
