#pragma once

#include <functional>

#include <wx/image.h>
#include <wx/scrolwin.h>

// The picture of a written sheet, scaled by a whole factor with nearest-
// neighbour sampling (so every sheet pixel stays a sharp square) and
// overlaid with a thin grid on the cell borders. Ctrl+wheel zooms; the plain
// wheel and the scroll bars move it.
class CPreviewCanvas : public wxScrolledCanvas {
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 8;

    // What shows through where a full-colour sheet is transparent: a
    // mid-grey checkerboard (the first), on which white and black icons both
    // read, or a plain dark or light ground.
    enum class Ground { Checker, Dark, Light };
    static constexpr int kGrounds = 3;

    // Told the cell under the pointer (column, row, both from 0), or -1, -1
    // when the pointer is off the sheet.
    using HoverSink = std::function<void(int column, int row)>;
    // Told the zoom wanted by a Ctrl+wheel turn (+1 or -1).
    using ZoomSink = std::function<void(int step)>;

    explicit CPreviewCanvas(wxWindow* parent);

    void SetPicture(const wxImage& picture, int cellSize);
    void SetZoom(int zoom);
    void ShowGrid(bool shown);
    void SetGround(Ground ground);
    void OnHover(HoverSink sink) { m_hover = std::move(sink); }
    void OnZoomStep(ZoomSink sink) { m_zoomStep = std::move(sink); }

    int Zoom() const { return m_zoom; }
    bool GridShown() const { return m_grid; }
    Ground GetGround() const { return m_ground; }
    int CellSize() const { return m_cellSize; }
    const wxImage& Picture() const { return m_picture; }

    // Draws the part of the zoomed sheet in area (zoomed pixels, from the
    // sheet's top left) into dc at its origin.
    void Render(wxDC& dc, const wxRect& area) const;
    // The cell at a point of the zoomed sheet, or -1, -1 off the sheet.
    wxPoint CellAt(const wxPoint& zoomed) const;

private:
    void DrawGround(wxDC& dc, const wxRect& area) const;
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);

    wxImage m_picture;
    int m_cellSize = 0;
    int m_zoom = 1;
    bool m_grid = true;
    Ground m_ground = Ground::Checker;
    HoverSink m_hover;
    ZoomSink m_zoomStep;
};
