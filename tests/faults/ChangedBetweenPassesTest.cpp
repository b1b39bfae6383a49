#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "run/RunFixture.h"
#include "support/BmpReader.h"
#include "support/ColourReader.h"
#include "support/OddFiles.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

const Rgb kRed {255, 0, 0};
const Rgb kYellow {255, 255, 0};
const Rgb kBlue {0, 0, 255};
const Rgb kWhite {255, 255, 255};

// What becomes of b.ico after the survey found it usable.
struct Change {
    const char* what;
    std::function<void(const std::string& path)> apply;
    bool added;  // the new contents still hold a 32-pixel image at 4 or 8 bits
};

Bytes Good() { return SolidIco(32, 8, {0, 255, 0}); }

// Larger than the surveyed file, with the matching image behind two others.
Bytes BiggerValid() {
    IcoFile ico;
    ico.images = {SolidImage(48, 8, {255, 0, 0}), SolidImage(16, 4, {255, 0, 0}), SolidImage(32, 4, kYellow)};
    return BuildIco(ico);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A new file in the old one's place, as an editor that saves by renaming does.
void Replace(const std::string& path, const Bytes& bytes) {
    fs::remove(path);
    WriteFile(path, bytes);
}

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"removed", [](const std::string& p) { fs::remove(p); }, false},
        {"emptied", [](const std::string& p) { fs::resize_file(p, 0); }, false},
        {"cut to its header", [](const std::string& p) { fs::resize_file(p, 5); }, false},
        {"cut inside its mask", [](const std::string& p) { fs::resize_file(p, Good().size() - 1); }, false},
        {"an icon without the size", [](const std::string& p) { Replace(p, SolidIco(16, 8, kRed)); }, false},
        {"overwritten with garbage", [](const std::string& p) { WriteFile(p, Bytes(Good().size(), 0xA5)); }, false},
        {"a directory that announces more images",
         [](const std::string& p) {
             Bytes bytes = Good();
             PatchU16(bytes, 4, 9);
             Replace(p, bytes);
         },
         false},
        {"a folder", [](const std::string& p) { fs::remove(p); fs::create_directory(p); }, false},
        {"a FIFO", [](const std::string& p) { fs::remove(p); MakeFifo(p); }, false},
        {"a dangling link", [](const std::string& p) { fs::remove(p); MakeSymlink(p + ".gone", p); }, false},
        {"a bigger valid icon", [](const std::string& p) { Replace(p, BiggerValid()); }, true},
    };
    return changes;
}

class ChangedBetweenPasses : public RunFixture {
protected:
    ChangedBetweenPasses() {
        AddIcon("a.ico", SolidIco(32, 8, kRed));
        m_changed = AddIcon("b.ico", Good());
        AddIcon("c.ico", SolidIco(32, 4, kBlue));
    }

    Rgb CellColour(const BmpPicture& sheet, int column) const { return sheet.Colour(column * 40 + 20, 20); }

    std::string m_changed;
};

}  // namespace

// The survey's report stands; the sheet pass lists what it could not add
// under the separator, counts it as failed, and closes the gap it leaves.
TEST_F(ChangedBetweenPasses, FilesThatNoLongerHoldTheImageAreListedUnderTheSeparator) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.what);
        WriteFile(m_changed, Good());
        fs::remove(OutputPath());
        std::map<std::string, Bytes> afterChange;
        RunSeams seams;
        seams.betweenPasses = [&] {
            change.apply(m_changed);
            afterChange = SnapshotFiles(dir / "icons");
        };
        ASSERT_EQ(Run(seams), RunOutcome::Written);
        EXPECT_TRUE(view.told.empty());
        EXPECT_EQ(view.added, (std::vector<std::string> {Padded("a.ico") + "(32, 8) ", Padded("b.ico") + "(32, 8) ",
                                                         Padded("c.ico") + "(32, 4) "}));
        BmpPicture sheet;
        std::string error;
        ASSERT_TRUE(DecodeBmp(ReadBytes(OutputPath()), sheet, error)) << error;
        ASSERT_EQ(sheet.width, 120) << "laid out for the three surveyed files";
        EXPECT_EQ(CellColour(sheet, 0), kRed);
        if (change.added) {
            EXPECT_EQ(view.failed, std::vector<std::string> {"  "});
            EXPECT_NE(view.summary.find("found=3, checked=3, added=3, failed=0"), std::string::npos) << view.summary;
            EXPECT_EQ(CellColour(sheet, 1), kYellow);
            EXPECT_EQ(CellColour(sheet, 2), kBlue);
            // The sheet pass names the image it pasted, not the one surveyed.
            const auto pasted = std::find_if(view.outcomes.rbegin(), view.outcomes.rend(), [&](const auto& o) {
                return o.stage == RunStage::Sheet && o.path == m_changed;
            });
            ASSERT_NE(pasted, view.outcomes.rend());
            EXPECT_EQ(pasted->chosenImage, 2);
        } else {
            // The line shows what the survey found, not what is there now.
            EXPECT_EQ(view.failed, (std::vector<std::string> {"  ", Padded("b.ico") + "(32, 8) "}));
            EXPECT_NE(view.summary.find("found=3, checked=3, added=2, failed=1"), std::string::npos) << view.summary;
            EXPECT_EQ(CellColour(sheet, 1), kBlue);
            EXPECT_EQ(CellColour(sheet, 2), kWhite);
        }
        EXPECT_EQ(SnapshotFiles(dir / "icons"), afterChange) << "the sheet pass only reads";
        fs::remove_all(m_changed);
    }
}

namespace {

// A PNG icon of one colour: taken only with "Any colour depth".
Bytes PngIco(const Rgba& colour) {
    IcoFile ico;
    ico.images = {PngImage(32, std::vector<Rgba>(32 * 32, colour))};
    return BuildIco(ico);
}

}  // namespace

// The survey decodes a PNG image anyway, and the sheet pass takes the tile it
// made then; a file changed in between must still be taken as it is now. A
// full-colour BMP sheet keeps far more of those tiles than a 16-colour one.
TEST_F(ChangedBetweenPasses, APngIconChangedSinceTheSurveyIsTakenAsItIsNow) {
    view.checks[RunField::AnyDepth] = 1;
    const Bytes green = PngIco({0, 255, 0, 255});
    const Bytes yellow = PngIco({255, 255, 0, 255});
    ASSERT_EQ(green.size(), yellow.size()) << "a change that keeps the file's size";
    Bytes broken = green;
    broken[broken.size() - 20] ^= 0x5A;  // the compressed data's check sum: it no longer decodes
    struct Case {
        const char* what;
        const Bytes* now;  // null: unchanged
        Rgb cell;
        bool added;
    };
    const Case cases[] = {
        {"unchanged", nullptr, {0, 255, 0}, true},
        {"another colour, same size", &yellow, kYellow, true},
        {"a damaged stream", &broken, kBlue, false},
    };
    for (const char* format : {"bmp4", "bmp32"}) {
        view.texts[RunField::SheetFormat] = format;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(format) + ", " + c.what);
            WriteFile(m_changed, green);
            RunSeams seams;
            seams.betweenPasses = [&] {
                if (c.now != nullptr) {
                    WriteFile(m_changed, *c.now);
                }
            };
            ASSERT_EQ(Run(seams), RunOutcome::Written);
            const Bytes file = ReadBytes(OutputPath());
            std::string error;
            Rgb cell;
            if (std::string(format) == "bmp4") {
                BmpPicture sheet;
                ASSERT_TRUE(DecodeBmp(file, sheet, error)) << error;
                cell = CellColour(sheet, 1);
            } else {
                ColourPicture sheet;
                ASSERT_TRUE(DecodeColourBmp(file, sheet, error)) << error;
                const Rgba at = sheet.At(60, 20);
                EXPECT_EQ(at[3], 255);
                cell = {at[0], at[1], at[2]};
            }
            EXPECT_EQ(cell, c.cell);
            const std::string counts = c.added ? "added=3, failed=0" : "added=2, failed=1";
            EXPECT_NE(view.summary.find(counts), std::string::npos) << view.summary;
        }
    }
}
