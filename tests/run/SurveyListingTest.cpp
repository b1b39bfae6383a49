/*
 * Runs whole conversions over small icon files and checks what comes out: one line per file in the
 * added or the failed list, the counts in the summary, the outcome and the stored values. A test
 * prepares the icon folder or the view's switches and texts, starts the run, then reads what the
 * view and the store recorded. The tests can run several times on one fixture because the lists
 * hold the latest run only.
 */
#include <algorithm>

#include "RunFixture.h"

using namespace tilora;

namespace {

class SurveyListing : public RunFixture {
protected:
    // Usable, unusable and damaged files, in sub-folders, with upper-case
    // names, a name longer than the column and one holding format characters.
    void MakeMixedFolder() {
        // This name has 46 characters and gets no padding, so its pairs follow ".ico" without a
        // blank.
        AddIcon("A-Very-Long-Icon-File-Name-Past-The-Column.ico", SolidIco(32, 8, {255, 0, 0}));
        IcoFile two;
        // One suitable image is enough: the 32 image puts the file in the added list, and the line
        // still shows both pairs.
        two.images = {SolidImage(16, 4, {0, 255, 0}), SolidImage(32, 8, {0, 255, 0})};
        AddIcon("UPPER.ICO", BuildIco(two));
        AddIcon("100%d%s%n.ico", SolidIco(32, 32, {0, 0, 255}));
        // An ICO header takes six bytes; these five break off inside the image count.
        AddIcon("broken.ico", Bytes {0, 0, 1, 0, 1});
        AddIcon("sub/nested.ico", SolidIco(32, 4, {0, 0, 255}));
        AddIcon("sub/wide.ico", SolidIco(48, 8, {0, 0, 255}));
        // Real icon data under another extension. It is missing from found=6, so the name decides,
        // not the content.
        AddIcon("readme.txt", SolidIco(32, 8, {0, 0, 255}));
    }

    // The third line of the summary: the counts.
    std::string CountsLine() const {
        // If the words are missing, find() gives npos and substr() throws, which fails the test.
        // With no line end after them, the rest of the summary is taken.
        const size_t start = view.summary.find("icon files");
        return view.summary.substr(start, view.summary.find('\n', start) - start);
    }
};

}  // namespace

// Both lists go by lower-case file name, whatever the folder: nested.ico from sub stands before
// upper.ico. The second number of a pair takes two places, hence "(32, 8)" but "(32,32)".
TEST_F(SurveyListing, LinesComeInCatalogueOrderInTheirFormat) {
    MakeMixedFolder();
    EXPECT_EQ(Run(), RunOutcome::Written);
    const std::vector<std::string> added = {
        "a-very-long-icon-file-name-past-the-column.ico(32, 8) ",
        Padded("nested.ico") + "(32, 4) ",
        Padded("upper.ico") + "(16, 4) (32, 8) ",
    };
    const std::vector<std::string> failed = {
        Padded("100%d%s%n.ico") + "(32,32) ",  // shown as it is, never read as a format
        Padded("broken.ico"),                  // no entry read: the name alone
        Padded("wide.ico") + "(48, 8) ",
        "  ",  // the separator before the sheet pass's failures
    };
    EXPECT_EQ(view.added, added);
    EXPECT_EQ(view.failed, failed);
    EXPECT_EQ(CountsLine(), "icon files           found=6, checked=3, added=3, failed=3");
}

// The lines the dialog and tilora-cli show come from here: a name's controls
// are escaped, and the pairs stay in the column after the escaped name.
TEST_F(SurveyListing, ControlsInNamesAreEscapedInTheLines) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names hold no control characters";
#endif
    // U+202E reverses the direction of the text after it, and U+009B is the one-character form of
    // ESC [. The second file holds only a 16 image, so the failed list is checked as well.
    AddIcon("line\nfeed\xE2\x80\xAE.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("esc\x1b[31m\xC2\x9b.ico", SolidIco(16, 8, {255, 0, 0}));
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_EQ(view.added, std::vector<std::string> {Padded("line\\nfeed\\u202e.ico") + "(32, 8) "});
    EXPECT_EQ(view.failed, (std::vector<std::string> {Padded("esc\\x1b[31m\\x9b.ico") + "(16, 8) ", "  "}));
}

TEST_F(SurveyListing, SwitchesDecideTheLinesNotTheCounts) {
    MakeMixedFolder();
    struct Switches {
        int added, failed;
    };
    // The order matters: the last pass expects an empty added list right after a pass that filled
    // it with three lines, so lines left from an earlier run would show.
    for (const Switches s : {Switches {0, 0}, Switches {1, 0}, Switches {0, 1}}) {
        view.checks[RunField::ReportAdded] = s.added;
        view.checks[RunField::ReportFailed] = s.failed;
        SCOPED_TRACE(std::to_string(s.added) + std::to_string(s.failed));
        EXPECT_EQ(Run(), RunOutcome::Written);
        EXPECT_EQ(view.added.size(), s.added ? 3u : 0u);
        // Four is the three failed files and the separator.
        EXPECT_EQ(view.failed.size(), s.failed ? 4u : 1u) << "the separator comes whatever the switch";
        EXPECT_EQ(view.failed.back(), "  ");
        EXPECT_EQ(CountsLine(), "icon files           found=6, checked=3, added=3, failed=3");
    }
}

TEST_F(SurveyListing, SubFoldersOffLeavesTheirFilesOut) {
    MakeMixedFolder();
    view.checks[RunField::SubFolders] = 0;
    EXPECT_EQ(Run(), RunOutcome::Written);
    // Without sub/nested.ico (added) and sub/wide.ico (failed), found drops by two and the other
    // counts by one each.
    EXPECT_EQ(CountsLine(), "icon files           found=4, checked=2, added=2, failed=2");
}

TEST_F(SurveyListing, SameNameInSeveralFoldersIsListedOncePerFile) {
    AddIcon("same.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("x/Same.ico", SolidIco(32, 24, {255, 0, 0}));
    AddIcon("y/SAME.ICO", SolidIco(32, 4, {255, 0, 0}));
    EXPECT_EQ(Run(), RunOutcome::Written);
    // The 1 taken off is the separator: 2 added + 2 failed lines - 1 = 3 files.
    EXPECT_EQ(view.added.size() + view.failed.size() - 1, 3u);
    EXPECT_EQ(std::count(view.failed.begin(), view.failed.end(), Padded("same.ico") + "(32,24) "), 1);
}

TEST_F(SurveyListing, EmptyFolderStoresTheValuesThenSaysNoIconFile) {
    // Only the leading digits of "32abc" count; 32 is stored.
    SetLayout("32abc", "8", "16");
    view.checks[RunField::ReportAdded] = 0;
    view.checks[RunField::ReportFailed] = 1;
    view.checks[RunField::SubFolders] = 1;
    AddIcon("not-an-icon.png", Bytes {1, 2, 3});
    EXPECT_EQ(Run(), RunOutcome::NoIconFile);
    EXPECT_EQ(view.told, std::vector<std::string> {"No icon file"});
    ASSERT_EQ(store.stored.size(), 1u);
    const RunValues& v = store.stored[0];
    EXPECT_EQ(v.iconSize, 32);
    EXPECT_EQ(v.iconGap, 8);
    EXPECT_EQ(v.iconsPerRow, 16);
    EXPECT_EQ(v.reportAdded, 0);
    EXPECT_EQ(v.reportFailed, 1);
    EXPECT_EQ(v.subFolders, 1);
    EXPECT_EQ(v.bitmapFile, OutputPath());
    EXPECT_EQ(v.folder, dir / "icons");
    const auto store = std::find(view.calls.begin(), view.calls.end(), "Store");
    const auto told = std::find(view.calls.begin(), view.calls.end(), "Tell No icon file");
    // If "Store" was never called, the first iterator is end() and this fails. A missing message
    // would pass here, so the next check looks at the last call too.
    EXPECT_LT(store, told);
    EXPECT_EQ(view.calls.back(), "Tell No icon file");
    EXPECT_FALSE(FileExists(OutputPath()));
}

TEST_F(SurveyListing, MissingFolderIsAnEmptyCatalogue) {
    view.texts[RunField::Folder] = dir / "no-such-folder";
    EXPECT_EQ(Run(), RunOutcome::NoIconFile);
    EXPECT_EQ(store.stored.size(), 1u);
}

TEST_F(SurveyListing, TheRunGoesByTheValuesHandedToItAndANullStoreIsFine) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    view.checks[RunField::ReportAdded] = 0;
    // A 2 has to arrive as 2, not be reduced to 1.
    view.checks[RunField::ReportFailed] = 2;
    // Called directly instead of through Run(), to pass no store.
    EXPECT_EQ(RunConversion(view, catalogue, nullptr), RunOutcome::Written);
    ASSERT_EQ(view.started.size(), 1u);
    const RunValues& v = view.started[0];
    EXPECT_EQ(v.bitmapFile, OutputPath());
    EXPECT_EQ(v.folder, dir / "icons");
    EXPECT_EQ(v.subFolders, 1);
    EXPECT_EQ(v.reportAdded, 0);
    EXPECT_EQ(v.reportFailed, 2);
    EXPECT_TRUE(view.added.empty()) << "added files are not listed";
}
