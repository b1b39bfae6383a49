#include "SheetPreview.h"

#include "AppTexts.h"

#include <algorithm>
#include <span>
#include <string>

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/statusbr.h>

#include "AppIcon.h"
#include "common/WholeFile.h"
#include "sheet/layout/Bmp32Format.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/layout/LittleEndian.h"
#include "sheet/SheetFormat.h"
#include "PreviewCanvas.h"
#include "TextConv.h"
#include "common/Platform.h"
#include "common/ShownName.h"

namespace {
// The preview may take this share of the screen before it scrolls.
constexpr double kScreenShare = 0.8;

// wxWidgets reads a 32-bit BMP's colours but not its alpha: a bmp32 sheet's
// alpha bytes are taken from the file itself (bottom row first, blue, green,
// red, alpha, as sheet/layout/Bmp32Format.h lays them out).
constexpr uint64_t kAlphaByte = 3;

void AddBmp32Alpha(const std::string& path, wxImage& picture) {
    namespace bmp = tilora::bmp;
    std::string bytes;
    if (tilora::ReadWholeFile(path, bytes).Failed()) {
        return;
    }
    const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (file.size() < tilora::bmp32::kHeaderBytes) {
        return;
    }
    const uint8_t* info = file.data() + bmp::FileHeader::kBytes;
    if (tilora::ReadU16(info + bmp::InfoHeader::kBitCount) != tilora::bmp32::kPixelBytes * 8 ||
        tilora::ReadU32(info + bmp::InfoHeader::kSize) != tilora::bmp32::kV5HeaderBytes) {
        return;
    }
    const uint64_t width = static_cast<uint64_t>(picture.GetWidth());
    const uint64_t height = static_cast<uint64_t>(picture.GetHeight());
    const uint64_t offset = tilora::ReadU32(file.data() + bmp::FileHeader::kPixelOffset);
    if (tilora::ReadU32(info + bmp::InfoHeader::kWidth) != width ||
        tilora::ReadU32(info + bmp::InfoHeader::kHeight) != height ||
        offset + width * height * tilora::bmp32::kPixelBytes > file.size()) {
        return;
    }
    picture.SetAlpha();
    unsigned char* alpha = picture.GetAlpha();
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = file.data() + offset + (height - 1 - y) * tilora::bmp32::RowLength(width);
        for (uint64_t x = 0; x < width; ++x) {
            alpha[y * width + x] = row[x * tilora::bmp32::kPixelBytes + kAlphaByte];
        }
    }
}

// The toolkit's reader of that kind.
wxBitmapType BitmapTypeOf(tilora::PictureReader reader) {
    switch (reader) {
    case tilora::PictureReader::Bmp: return wxBITMAP_TYPE_BMP;
    case tilora::PictureReader::Png: return wxBITMAP_TYPE_PNG;
    }
    return wxBITMAP_TYPE_ANY;
}
}  // namespace

CSheetPreview::CSheetPreview(wxWindow* owner, PreviewMemory& memory)
    : wxFrame(owner, wxID_ANY, AppText::kPreviewTitle, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR),
      m_memory(memory) {
    SetIcons(AppIconBundle());
    m_canvas = new CPreviewCanvas(this);
    CreateStatusBar();
    m_canvas->OnHover([this](int column, int row) { ShowCell(column, row); });
    m_canvas->OnZoomStep([this](int step) { ZoomBy(step); });
    Bind(wxEVT_CHAR_HOOK, &CSheetPreview::OnCharHook, this);
    Bind(wxEVT_SIZE, &CSheetPreview::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CSheetPreview::OnClose, this);
    if (m_memory.size) {
        SetClientSize(*m_memory.size);
        m_sizeChosen = true;
    }
    if (m_memory.zoom) {
        m_canvas->SetZoom(*m_memory.zoom);
        m_zoomChosen = true;
    }
    m_canvas->SetGround(static_cast<CPreviewCanvas::Ground>(m_memory.ground));
}

wxString CSheetPreview::TitleFor(const std::string& path, bool old) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return ToWx(AppText::PreviewTitle(name, old));
}

bool CSheetPreview::ShowSheet(const std::string& path, int cellSize, std::vector<PreviewCell> cells) {
    // The reader of the file type the sheet starts as; any that takes it
    // when it starts as none.
    const tilora::SheetFileType* type = tilora::SheetFileType::OfFile(path);
    wxImage picture;
    {
        wxLogNull quiet;  // a file that cannot be read is told in the title, not in a box
        picture.LoadFile(ToWx(path), type != nullptr ? BitmapTypeOf(type->reader) : wxBITMAP_TYPE_ANY);
    }
    if (picture.IsOk() && !picture.HasAlpha() && type != nullptr && type->reader == tilora::PictureReader::Bmp) {
        AddBmp32Alpha(path, picture);
    }
    if (!picture.IsOk()) {
        MarkOld();
        return false;
    }
    m_path = path;
    m_cells = std::move(cells);
    m_old = false;
    SetTitle(TitleFor(m_path, false));
    m_canvas->SetPicture(picture, cellSize);
    if (!m_zoomChosen) {
        m_canvas->SetZoom(FittingZoom());
        m_zoomChosen = true;
    }
    if (!m_sizeChosen) {
        FitToContent();
    }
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
    const wxSize wanted(std::clamp(sheet.x, 440, limit.x), std::clamp(sheet.y, 64, limit.y));
    // A frame's client area is what lies between its bars.
    SetClientSize(wanted);
    m_fittedSize = wanted;
}

void CSheetPreview::ZoomBy(int step) {
    m_canvas->SetZoom(m_canvas->Zoom() + step);
    m_zoomChosen = true;
    m_memory.zoom = m_canvas->Zoom();
    if (m_shownCell.x < 0) {
        ShowCell(-1, -1);  // the status line tells the zoom
    }
}

void CSheetPreview::ToggleGrid() {
    m_canvas->ShowGrid(!m_canvas->GridShown());
}

void CSheetPreview::NextGround() {
    m_memory.ground = (static_cast<int>(m_canvas->GetGround()) + 1) % CPreviewCanvas::kGrounds;
    m_canvas->SetGround(static_cast<CPreviewCanvas::Ground>(m_memory.ground));
    if (m_shownCell.x < 0) {
        ShowCell(-1, -1);  // the status line tells the background
    }
}

void CSheetPreview::ShowCell(int column, int row) {
    m_shownCell = wxPoint(column, row);
    if (column < 0 || row < 0) {
        // The background matters only where the sheet can be seen through.
        const int zoom = m_canvas->Zoom();
        SetStatusText(m_canvas->Picture().IsOk() && m_canvas->Picture().HasAlpha()
                          ? AppText::PreviewZoomOver(zoom, static_cast<int>(m_canvas->GetGround()))
                          : AppText::PreviewZoom(zoom));
        return;
    }
    const int columns = m_canvas->CellSize() > 0 ? m_canvas->Picture().GetWidth() / m_canvas->CellSize() : 0;
    const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    // Counted from 0, as the JSON report and the index header count them.
    const std::string where = AppText::PreviewCell(static_cast<int>(cell), column, row);
    if (cell >= m_cells.size() || m_cells[cell].path.empty()) {
        SetStatusText(ToWx(where + "  " + AppText::kPreviewEmptyCell));
        return;
    }
    // What tells the cells apart comes first; the path, which may be long,
    // gives way in its middle, where it says least.
    const PreviewCell& icon = m_cells[cell];
    const size_t slash = icon.path.find_last_of(tilora::PathSeparator());
    const std::string name = slash == std::string::npos ? icon.path : icon.path.substr(slash + 1);
    std::string front = where + "  " + tilora::ShownName(name);
    if (!icon.image.empty()) {
        front += "  " + icon.image;
    }
    SetStatusText(WithPath(ToWx(front), ToWx(tilora::ShownName(icon.path))));
}

wxString CSheetPreview::WithPath(const wxString& front, const wxString& path) const {
    wxStatusBar* bar = GetStatusBar();
    wxRect field;
    if (bar == nullptr || !bar->GetFieldRect(0, field)) {
        return front + "  " + path;
    }
    wxClientDC dc(bar);
    dc.SetFont(bar->GetFont());
    // What the bar leaves its text of the field: less its margins (two
    // pixels a side on GTK, up to eight on Windows) and, on GTK, less the
    // size grip drawn over the end of the field, nearly as wide as the bar
    // is high. Were the line longer, the bar would cut off its end.
    constexpr int kTextMargin = 8;
    const int room = field.width - 2 * kTextMargin - bar->GetClientSize().y - dc.GetTextExtent(front + "  ").x;
    if (room <= dc.GetTextExtent("M...M").x) {
        return front;
    }
    return front + "  " + wxControl::Ellipsize(path, dc, wxELLIPSIZE_MIDDLE, room);
}

void CSheetPreview::OnSize(wxSizeEvent& event) {
    // A size the preview did not give itself is the user's, and stays.
    // (Client sizes: the decorations a window manager adds arrive later.)
    if (m_fittedSize != wxDefaultSize && GetClientSize() != m_fittedSize) {
        m_sizeChosen = true;
        m_memory.size = GetClientSize();
    }
    if (m_shownCell.x >= 0) {
        CallAfter([this, cell = m_shownCell] {
            if (m_shownCell == cell) {
                ShowCell(cell.x, cell.y);
            }
        });
    }
    event.Skip();
}

void CSheetPreview::OnClose(wxCloseEvent& event) {
    // What the user chose outlives the window; a size the preview gave
    // itself is worked out again for the next sheet. (The zoom is kept as
    // soon as the user changes it.)
    if (m_sizeChosen) {
        m_memory.size = GetClientSize();
    }
    event.Skip();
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
    case 'B':
    case 'b':
        NextGround();
        break;
    case WXK_ESCAPE:
        Close();
        break;
    default:
        event.Skip();
    }
}
