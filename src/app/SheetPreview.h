#pragma once

#include <string>
#include <vector>

#include <wx/frame.h>

class CPreviewCanvas;

// "Sheet preview": a window of its own beside the dialog that shows the
// sheet file a run wrote, read back from disk, so it shows what was really
// written. A grid marks the cells (G hides it); + and - (or Ctrl+wheel) zoom
// from 1x to 8x; the status line names the icon under the pointer and its
// cell. It never blocks the dialog; Escape or the close box end it.
class CSheetPreview : public wxFrame {
public:
    explicit CSheetPreview(wxWindow* owner);

    // Shows the sheet in the file: cells cellSize pixels square, cellPaths
    // the icon file of each cell in sheet order. The first sheet shown picks
    // the largest zoom at which it fits the screen; later ones keep the zoom.
    // False, with the old picture kept and marked old, when the file cannot
    // be read as a picture.
    bool ShowSheet(const std::string& path, int cellSize, std::vector<std::string> cellPaths);
    // A later run wrote nothing: the picture stays, its title says "(old)".
    void MarkOld();

    void ZoomBy(int step);
    void ToggleGrid();
    // Shows the cell at (column, row) in the status line; -1, -1 clears it.
    void ShowCell(int column, int row);

    CPreviewCanvas* Canvas() const { return m_canvas; }
    bool IsOld() const { return m_old; }

    static wxString TitleFor(const std::string& path, bool old);

private:
    void OnCharHook(wxKeyEvent& event);
    void FitToContent();
    int FittingZoom() const;

    CPreviewCanvas* m_canvas = nullptr;
    std::string m_path;
    std::vector<std::string> m_cellPaths;
    bool m_old = false;
    bool m_zoomChosen = false;
};
