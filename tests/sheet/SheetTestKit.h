#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "sheet/SheetCanvas.h"
#include "support/BmpReader.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

namespace tilora {

// The sixteen sheet colours in index order (red, green, blue). Icons built
// with this palette carry sheet indices as their own pixel values, so what
// an icon holds is what the sheet must show.
const std::vector<Rgb>& SheetColours();
constexpr uint8_t kWhite = 15;

// A 4- or 8-bit image in sheet colours: all `colour`, with a marker at the
// bottom-left pixel and another at the top-right one, so a flipped or
// shifted paste shows.
IcoImage MarkedImage(int size, uint16_t bitCount, uint8_t colour);

// Icon files' bytes and their records, put through the survey, the layout
// and the add steps in the order a run uses.
class SheetBuild {
public:
    // Keeps the file's bytes and catalogues them.
    void AddFile(const std::string& name, const Bytes& bytes);
    // Surveys every record at the size; gives the usable count.
    int SurveyAll(int iconSize);
    int Setup(int iconSize, int gap, int perRow);
    // Adds every usable record in order; gives each add's result.
    std::vector<int> AddAll(int iconSize);
    // Adds one file (1 when pasted) as a run's sheet pass does: a file not
    // usable by its record, or gone, is not added; the add of the last usable
    // file ends the row in progress, pasted or not.
    int AddOne(size_t record, int iconSize, int usableIndex);

    TempDir dir;
    CSheetCanvas canvas;
    std::vector<std::optional<Bytes>> files;  // none: the file has gone
    std::vector<std::unique_ptr<CIconFileInfo>> records;
    int usableCount = 0;
};

// The file a canvas made in memory (Setup without a sink), once finished.
Bytes ImageBytes(const CSheetCanvas& canvas);
// The table's format of that name.
SheetFormat FormatNamed(const char* name);
// Decodes the sheet's file; a decoding failure fails the test.
BmpPicture DecodeSheet(const CSheetCanvas& canvas);

// The picture a sheet should show, built from the documented grid: cells of
// size + gap pixels, an icon gap / 2 pixels in from the cell's left and
// gap / 2 - 1 rows down from its top, in adding order left to right, top to
// bottom, on white.
class ExpectedSheet {
public:
    ExpectedSheet(int perRow, int rows, int size, int gap);
    // Places an icon (indices bottom row first, as icons store them) into the
    // slot-th cell.
    void Place(int slot, const std::vector<uint8_t>& indices);
    uint8_t At(int x, int y) const { return m_indices[static_cast<size_t>(y) * m_width + x]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_perRow, m_size, m_gap, m_width, m_height;
    std::vector<uint8_t> m_indices;
};

// Sheet indices of a MarkedImage, bottom row first.
std::vector<uint8_t> MarkedIndices(int size, uint8_t colour);

// Compares picture and expectation pixel by pixel, reporting the first few
// differences.
::testing::AssertionResult PictureMatches(const BmpPicture& picture, const ExpectedSheet& expected);

}  // namespace tilora
