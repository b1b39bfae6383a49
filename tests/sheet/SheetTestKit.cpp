/*
 * Builds icon files with known pixels, runs them through the survey, layout and paste steps, and
 * compares the resulting sheet with an independently computed picture. The icon images and the
 * expected picture share the same marked indices, so a difference points at the pasting.
 * SheetBuild keeps files and records in parallel and carries the usable count from step to step:
 * files are added first, then surveyed, then the canvas is set up, then the icons are added, and
 * only then is the sheet decoded.
 */
#include <gtest/gtest.h>

#include "SheetTestKit.h"
#include "sheet/source/icon/IcoSource.h"

namespace tilora {

const std::vector<Rgb>& SheetColours() {
    static const std::vector<Rgb> colours {
        {0, 0, 0},     {192, 192, 192}, {0, 0, 128},   {0, 128, 0},   {128, 0, 0},     {128, 128, 0},
        {128, 0, 128}, {0, 128, 128},   {128, 128, 128}, {0, 0, 255}, {0, 255, 0},     {255, 0, 0},
        {255, 255, 0}, {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
    };
    return colours;
}

std::vector<uint8_t> MarkedIndices(int size, uint8_t colour) {
    std::vector<uint8_t> indices(static_cast<size_t>(size) * size, colour);
    // The remainder by 15 keeps both markers within 0 to 14, so neither can be the white of the
    // background: colour 14 gives markers 0 and 1. The size must be at least 1, as front and back
    // need an element.
    indices.front() = static_cast<uint8_t>((colour + 1) % 15);
    indices.back() = static_cast<uint8_t>((colour + 2) % 15);
    return indices;
}

IcoImage MarkedImage(int size, uint16_t bitCount, uint8_t colour) {
    IcoImage image;
    image.width = size;
    image.bitCount = bitCount;
    image.palette = SheetColours();
    image.pixels = MarkedIndices(size, colour);
    return image;
}

void SheetBuild::AddFile(const std::string& name, const Bytes& bytes) {
    auto record = std::make_unique<CIconFileInfo>();
    record->m_filePath.Assign(name);
    record->m_fileName.Assign(name);
    records.push_back(std::move(record));
    // Pushed together with the record, so one index finds both the bytes and the record.
    files.push_back(bytes);
}

int SheetBuild::SurveyAll(int iconSize) {
    usableCount = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        usableCount += files[i] && SurveyIcon(*files[i], iconSize, *records[i]) == IconReason::Usable ? 1 : 0;
    }
    return usableCount;
}

int SheetBuild::Setup(int iconSize, int gap, int perRow) {
    // The row is no wider than the usable icons: 3 usable icons at 5 per row make a sheet 3 cells
    // wide. The count comes from the last SurveyAll.
    return canvas.Setup(usableCount, iconSize, gap, perRow < usableCount ? perRow : usableCount) ? 1 : 0;
}

int SheetBuild::AddOne(size_t record, int iconSize, int usableIndex) {
    int added = 0;
    if (records.at(record)->m_usable && files.at(record)) {
        Bytes copy = *files[record];  // the add steps change the bytes they are given
        added = PasteIcon(copy, iconSize, canvas) == IconReason::Usable ? 1 : 0;
    }
    if (usableIndex == usableCount - 1) {
        canvas.FinishSheet();
    }
    return added;
}

std::vector<int> SheetBuild::AddAll(int iconSize) {
    std::vector<int> results;
    int usableIndex = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]->m_usable) {
            // The index advances even when the add gives 0, so the last usable record still
            // reaches the count that finishes the sheet.
            results.push_back(AddOne(i, iconSize, usableIndex++));
        }
    }
    return results;
}

Bytes ImageBytes(const CSheetCanvas& canvas) { return Bytes(canvas.Bytes().begin(), canvas.Bytes().end()); }

SheetFormat FormatNamed(const char* name) {
    const std::optional<SheetFormat> format = SheetFormat::Named(name);
    EXPECT_TRUE(format.has_value()) << name;
    // EXPECT does not leave the function, so an unknown name fails the test and the caller goes on
    // with the default format.
    return format.value_or(SheetFormat());
}

BmpPicture DecodeSheet(const CSheetCanvas& sheet) {
    BmpPicture picture;
    std::string error;
    EXPECT_TRUE(DecodeBmp(ImageBytes(sheet), picture, error)) << error;
    return picture;
}

ExpectedSheet::ExpectedSheet(int perRow, int rows, int size, int gap)
    : m_perRow(perRow), m_size(size), m_gap(gap), m_width(perRow * (size + gap)), m_height(rows * (size + gap)),
      m_indices(static_cast<size_t>(m_width) * m_height, kWhite) {}

void ExpectedSheet::Place(int slot, const std::vector<uint8_t>& indices) {
    // With no gap the icons stand edge to edge, with no offset at all.
    const int left = (slot % m_perRow) * (m_size + m_gap) + m_gap / 2;
    // The case for no gap avoids a top of -1. With 3 per row, size 16 and gap 4, slot 4 starts at
    // left 22 and top 21.
    const int top = (slot / m_perRow) * (m_size + m_gap) + (m_gap > 0 ? m_gap / 2 - 1 : 0);
    for (int iy = 0; iy < m_size; ++iy) {
        // Turns the bottom-first icon rows over, as the expected picture is kept top row first.
        const int y = top + (m_size - 1 - iy);
        for (int ix = 0; ix < m_size; ++ix) {
            m_indices[static_cast<size_t>(y) * m_width + left + ix] = indices[static_cast<size_t>(iy) * m_size + ix];
        }
    }
}

::testing::AssertionResult PictureMatches(const BmpPicture& picture, const ExpectedSheet& expected) {
    // Sizes are compared first, since the loops below read the picture over the expected range.
    if (picture.width != expected.Width() || picture.Height() != expected.Height()) {
        return ::testing::AssertionFailure() << "size " << picture.width << " x " << picture.Height() << ", expected "
                                             << expected.Width() << " x " << expected.Height();
    }
    int differences = 0;
    auto failure = ::testing::AssertionFailure();
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            // The count goes up on each mismatch, but only the first five are written out.
            if (picture.Index(x, y) != expected.At(x, y) && ++differences <= 5) {
                failure << "\n  at x " << x << ", y " << y << " from the top: " << int(picture.Index(x, y))
                        << ", expected " << int(expected.At(x, y));
            }
        }
    }
    if (differences == 0) {
        return ::testing::AssertionSuccess();
    }
    return failure << "\n  " << differences << " pixels differ";
}

}  // namespace tilora
