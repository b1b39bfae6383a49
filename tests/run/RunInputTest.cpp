#include <vector>

#include "RunFixture.h"

using namespace tilora;

namespace {

const char* const kSize = "Icon size must be a multiple of 4: 16, 24, 32, 48 etc";
const char* const kGap = "Icon gap must be a multiple of 4: 0, 4, 8, 12 etc";
const char* const kPerRow = "Icons/per row must be great than 1";
const char* const kSizeTooLarge = "Icon size must not be greater than 1024";
const char* const kGapTooLarge = "Icon gap must not be greater than 1024";
const char* const kNoBitmap = "Please input path of bitmap file";
const char* const kNoFolder = "Please open icon folder";

struct LayoutCase {
    const char* size;
    const char* gap;
    const char* perRow;
    const char* message;  // kNoBitmap: the values passed and the next test spoke
};

class RunInput : public RunFixture {};

// Every refusal ends the run with one message, before anything is scanned
// or stored, and after the lists and the summary were emptied.
void ExpectRefusedWith(const RecordingView& view, const RecordingStore& store, const std::string& message) {
    EXPECT_EQ(view.told, std::vector<std::string> {message});
    EXPECT_TRUE(view.added.empty());
    EXPECT_TRUE(view.failed.empty());
    EXPECT_EQ(view.summary, "");
    EXPECT_TRUE(store.stored.empty());
}

}  // namespace

TEST_F(RunInput, LayoutValuesAreTestedInOrderWithTheirMessages) {
    const std::vector<LayoutCase> cases = {
        {"0", "8", "16", kSize},
        {"", "8", "16", kSize},
        {"26", "8", "16", kSize},
        {"4", "8", "16", kSize},
        {"-16", "8", "16", kSize},
        {"8", "8", "16", kNoBitmap},  // sizes in steps of 4 from 8
        {"20", "8", "16", kNoBitmap},
        {"24", "8", "16", kNoBitmap},
        {"1020", "8", "16", kNoBitmap},
        {"32abc", "8", "16", kNoBitmap},  // read as 32
        {" +48", "8", "16", kNoBitmap},
        {"32", "0", "16", kNoBitmap},  // no gap: a strip of squares
        {"32", "6", "16", kGap},
        {"32", "-4", "16", kGap},
        {"32", "4", "16", kNoBitmap},
        {"32", "8", "0", kPerRow},
        {"32", "8", "-3", kPerRow},
        {"32", "8", "1", kNoBitmap},
        {"0", "0", "0", kSize},  // only the first failing test speaks
        {"32", "6", "0", kGap},
        // Upper bounds, at and just past them.
        {"1024", "8", "16", kNoBitmap},
        {"1040", "8", "16", kSizeTooLarge},
        {"32", "1024", "16", kNoBitmap},
        {"32", "1028", "16", kGapTooLarge},
        // Icons per row has no bound of its own: the run lowers it to the
        // icons found, so even a row far past 1 GiB at the typed value passes.
        {"16", "4", "5368709", kNoBitmap},
        {"1024", "1024", "2147483647", kNoBitmap},
        {"1040", "1028", "2147483647", kSizeTooLarge},  // the lower-bound order holds for the upper bounds
        {"32", "1028", "2147483647", kGapTooLarge},
        {"4294967328", "8", "16", kNoBitmap},           // wraps to 32 as atoi does
    };
    for (const LayoutCase& c : cases) {
        RecordingView caseView;
        RecordingStore caseStore(caseView);
        CIconFileList caseCatalogue;
        caseView.texts[RunField::IconSize] = c.size;
        caseView.texts[RunField::IconGap] = c.gap;
        caseView.texts[RunField::IconsPerRow] = c.perRow;
        caseView.texts[RunField::BitmapFile] = "";
        caseView.texts[RunField::Folder] = dir / "icons";
        SCOPED_TRACE(std::string(c.size) + " / " + c.gap + " / " + c.perRow);
        EXPECT_EQ(RunConversion(caseView, caseCatalogue, &caseStore), RunOutcome::Refused);
        ExpectRefusedWith(caseView, caseStore, c.message);
    }
}

TEST_F(RunInput, ListsAndSummaryAreEmptiedBeforeAnyTest) {
    SetLayout("0", "0", "0");
    EXPECT_EQ(Run(), RunOutcome::Refused);
    const std::vector<std::string> expected = {
        "ResetList Failed",
        "ResetList Added",
        "SetSummary",
        std::string("Tell ") + kSize,
    };
    EXPECT_EQ(view.calls, expected);
    ExpectRefusedWith(view, store, kSize);
}

TEST_F(RunInput, PathTextsAreTestedAfterTheValuesBitmapFirst) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    view.texts[RunField::BitmapFile] = "";
    view.texts[RunField::Folder] = "";
    EXPECT_EQ(Run(), RunOutcome::Refused);
    ExpectRefusedWith(view, store, kNoBitmap);

    view.texts[RunField::BitmapFile] = OutputPath();
    view.told.clear();
    EXPECT_EQ(Run(), RunOutcome::Refused);
    ExpectRefusedWith(view, store, kNoFolder);
    EXPECT_EQ(catalogue.GetSize(), 0) << "nothing scanned";
    EXPECT_FALSE(FileExists(OutputPath()));
}

TEST_F(RunInput, PathTextsAreTakenAsTyped) {
    // A blank is a path like any other: not trimmed, so this folder holds nothing.
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    view.texts[RunField::Folder] = (dir / "icons") + " ";
    EXPECT_EQ(Run(), RunOutcome::NoIconFile);
    ASSERT_EQ(store.stored.size(), 1u);
    EXPECT_EQ(store.stored[0].folder, (dir / "icons") + " ");
}

// The image modes a run goes by carry every value that decides how a file's
// image is taken, the SVG colour among them.
TEST(RunValuesModes, CarryEveryValueThatDecidesAnImage) {
    RunValues values;
    values.anyDepth = 2;
    values.scaleDown = 1;
    values.format = *SheetFormat::Named("bmp24");
    values.background = 0x102030;
    values.svgColour = 0x336699;
    const ImageModes modes = values.Modes();
    EXPECT_TRUE(modes.anyDepth);
    EXPECT_TRUE(modes.scaleDown);
    EXPECT_EQ(modes.format, values.format);
    EXPECT_EQ(modes.background, 0x102030u);
    EXPECT_EQ(modes.svgColour, 0x336699u);
}
