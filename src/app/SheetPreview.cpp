#include "SheetPreview.h"

#include "AppTexts.h"

#include <algorithm>
#include <span>
#include <string>

#include <wx/display.h>
#include <wx/log.h>

#include "AppIcon.h"
#include "common/WholeFile.h"
#include "sheet/Bmp32Format.h"
#include "sheet/LittleEndian.h"
#include "PreviewCanvas.h"
#include "TextConv.h"

namespace {
// The preview may take this share of the screen before it scrolls.
constexpr double kScreenShare = 0.8;

// wxWidgets reads a 32-bit BMP's colours but not its alpha: a bmp32 sheet's
// alpha bytes are taken from the file itself (bottom row first, blue, green,
// red, alpha, as sheet/Bmp32Format.h lays them out).
void AddBmp32Alpha(const std::string& path, wxImage& picture) {
    std::string bytes;
    if (tilora::ReadWholeFile(path, bytes).Failed()) {
        return;
    }
    const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (file.size() < tilora::bmp32::kHeaderBytes ||
        tilora::ReadU16(file.data() + 28) != 32 || tilora::ReadU32(file.data() + 14) != tilora::bmp32::kV5HeaderBytes) {
        return;
    }
    const uint64_t width = static_cast<uint64_t>(picture.GetWidth());
    const uint64_t height = static_cast<uint64_t>(picture.GetHeight());
    const uint64_t offset = tilora::ReadU32(file.data() + 10);
    if (tilora::ReadU32(file.data() + 18) != width || tilora::ReadU32(file.data() + 22) != height ||
        offset + width * height * 4 > file.size()) {
        return;
    }
    picture.SetAlpha();
    unsigned char* alpha = picture.GetAlpha();
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = file.data() + offset + (height - 1 - y) * width * 4;
        for (uint64_t x = 0; x < width; ++x) {
            alpha[y * width + x] = row[x * 4 + 3];
        }
    }
}
}  // namespace

CSheetPreview::CSheetPreview(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, AppText::kPreviewTitle, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR) {
    SetIcons(AppIconBundle());
    m_canvas = new CPreviewCanvas(this);
    CreateStatusBar();
    m_canvas->OnHover([this](int column, int row) { ShowCell(column, row); });
    m_canvas->OnZoomStep([this](int step) { ZoomBy(step); });
    Bind(wxEVT_CHAR_HOOK, &CSheetPreview::OnCharHook, this);
}

wxString CSheetPreview::TitleFor(const std::string& path, bool old) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return ToWx(AppText::PreviewTitle(name, old));
}

bool CSheetPreview::ShowSheet(const std::string& path, int cellSize, std::vector<std::string> cellPaths) {
    wxImage picture;
    {
        wxLogNull quiet;  // a file that cannot be read is told in the title, not in a box
        // Any of the sheet formats: BMP at 4, 24 or 32 bits, or PNG.
        picture.LoadFile(ToWx(path), wxBITMAP_TYPE_ANY);
    }
    if (picture.IsOk() && !picture.HasAlpha() && picture.GetType() == wxBITMAP_TYPE_BMP) {
        AddBmp32Alpha(path, picture);
    }
    if (!picture.IsOk()) {
        MarkOld();
        return false;
    }
    m_path = path;
    m_cellPaths = std::move(cellPaths);
    m_old = false;
    SetTitle(TitleFor(m_path, false));
    m_canvas->SetPicture(picture, cellSize);
    if (!m_zoomChosen) {
        m_canvas->SetZoom(FittingZoom());
        m_zoomChosen = true;
    }
    FitToContent();
    ShowCell(-1, -1);
    return true;
}

void CSheetPreview::MarkOld() {
    m_old = true;
    SetTitle(m_path.empty() ? wxString(AppText::kPreviewTitle) : TitleFor(m_path, true));
}

int CSheetPreview::FittingZoom() const {
    const wxRect screen = wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(this)))).GetClientArea();
    const wxSize picture = m_canvas->Picture().GetSize();
    int zoom = CPreviewCanvas::kMaxZoom;
    while (zoom > CPreviewCanvas::kMinZoom && (picture.x * zoom > screen.width * kScreenShare ||
                                               picture.y * zoom > screen.height * kScreenShare)) {
        --zoom;
    }
    return zoom;
}

void CSheetPreview::FitToContent() {
    // As large as the zoomed sheet, up to the screen share; scroll bars beyond.
    const wxRect screen = wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(this)))).GetClientArea();
    const wxSize sheet = m_canvas->Picture().GetSize() * m_canvas->Zoom();
    const wxSize limit(static_cast<int>(screen.width * kScreenShare), static_cast<int>(screen.height * kScreenShare));
    // Room for the status line's text, whatever the sheet's width.
    const wxSize wanted(std::clamp(sheet.x, 360, limit.x), std::clamp(sheet.y, 64, limit.y));
    // A frame's client area is what lies between its bars.
    SetClientSize(wanted);
}

void CSheetPreview::ZoomBy(int step) {
    m_canvas->SetZoom(m_canvas->Zoom() + step);
    m_zoomChosen = true;
}

void CSheetPreview::ToggleGrid() {
    m_canvas->ShowGrid(!m_canvas->GridShown());
}

void CSheetPreview::ShowCell(int column, int row) {
    if (column < 0 || row < 0) {
        SetStatusText(AppText::PreviewZoom(m_canvas->Zoom()));
        return;
    }
    const int columns = m_canvas->CellSize() > 0 ? m_canvas->Picture().GetWidth() / m_canvas->CellSize() : 0;
    const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    // Cells are told from 1, as people count them.
    const wxString where = AppText::PreviewCell(column + 1, row + 1);
    SetStatusText(cell < m_cellPaths.size() ? ToWx(m_cellPaths[cell]) + "  " + where : where + "  " + AppText::kPreviewEmptyCell);
}

void CSheetPreview::OnCharHook(wxKeyEvent& event) {
    if (event.AltDown() || event.ControlDown() || event.MetaDown()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case '+':
    case '=':  // + without Shift on most layouts
    case WXK_NUMPAD_ADD:
        ZoomBy(1);
        break;
    case '-':
    case WXK_NUMPAD_SUBTRACT:
        ZoomBy(-1);
        break;
    case 'G':
    case 'g':
        ToggleGrid();
        break;
    case WXK_ESCAPE:
        Close();
        break;
    default:
        event.Skip();
    }
}
