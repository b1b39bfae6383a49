#pragma once

#include <optional>
#include <string>
#include <vector>

#include <wx/frame.h>

class CPreviewCanvas;

// What one cell of a written sheet holds: the icon file pasted there and the
// image of it that was taken, as the status line tells them.
struct PreviewCell {
    std::string path;
    std::string image;
};

// What the previews of one program run keep between them, so that a preview
// closed and opened again by the next run comes back as the user left it:
// the size and zoom the user gave it, nothing the preview chose itself.
struct PreviewMemory {
    std::optional<wxSize> size;  // between the window's bars
    std::optional<int> zoom;
    int ground = 0;  // CPreviewCanvas::Ground, as the user last switched it
};

// "Sheet preview": a window of its own beside the dialog that shows the
// sheet file a run wrote, read back from disk, so it shows what was really
// written. A grid marks the cells (G hides it); + and - (or Ctrl+wheel) zoom
// from 1x to 8x; B switches what shows through a transparent sheet; the
// status line names the cell under the pointer, its icon file and image, and
// the file's path. It never blocks the dialog; Escape or the close box end it.
class CSheetPreview : public wxFrame {
public:
    // memory outlives the preview: the dialog keeps it.
    CSheetPreview(wxWindow* owner, PreviewMemory& memory);

    // Shows the sheet in the file: cells cellSize pixels square, cells the
    // icon of each cell in sheet order. The first sheet shown takes the
    // remembered zoom, else the largest at which it fits the screen; later
    // ones keep the zoom. The window fits the sheet until the user gives it
    // a size. False, with the old picture kept and marked old, when the file
    // cannot be read as a picture.
    bool ShowSheet(const std::string& path, int cellSize, std::vector<PreviewCell> cells);
    // A later run wrote nothing: the picture stays, its title says "(old)".
    void MarkOld();

    void ZoomBy(int step);
    void ToggleGrid();
    // The next background behind a transparent sheet: checkerboard, dark, light.
    void NextGround();
    // Shows the cell at (column, row) in the status line; -1, -1 clears it.
    void ShowCell(int column, int row);

    CPreviewCanvas* Canvas() const { return m_canvas; }
    bool IsOld() const { return m_old; }

    static wxString TitleFor(const std::string& path, bool old);

private:
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void FitToContent();
    int FittingZoom() const;
    // The status text: front as it is, then path elided in the middle to
    // what room the status line has left.
    wxString WithPath(const wxString& front, const wxString& path) const;

    CPreviewCanvas* m_canvas = nullptr;
    PreviewMemory& m_memory;
    std::string m_path;
    std::vector<PreviewCell> m_cells;
    bool m_old = false;
    bool m_zoomChosen = false;
    bool m_sizeChosen = false;  // the user's size, or the one remembered
    wxSize m_fittedSize = wxDefaultSize;  // the last client size the preview gave itself
    wxPoint m_shownCell {-1, -1};
};
