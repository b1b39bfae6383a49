/*
 * Pins down the order kept by CIconFileList: the index FindInsertIndex gives for a name, the place
 * InsertFile then puts it, and the state DeleteAll leaves behind. Where equal names land depends
 * on the steps of the bisection, so a different search could keep the list sorted and still fail
 * here.
 */
#include <gtest/gtest.h>

#include "catalogue/IconFileList.h"

using namespace tilora;

namespace {

// A catalogue holding the given names, inserted in order, each path tagged
// with its insertion number so equal names can be told apart.
void Fill(CIconFileList& list, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        list.InsertFile("old" + std::to_string(i), names[i]);
    }
}

// Reads paths because equal names look alike; only the tag in the path shows which entry landed
// where.
std::vector<std::string> Paths(const CIconFileList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i) {
        out.push_back(list[i]->m_filePath.Str());
    }
    return out;
}

}  // namespace

TEST(FindInsertIndex, BisectionPlacesNamesAsItsStepsSay) {
    struct Case {
        std::vector<std::string> existing;
        std::string name;
        int index;
    };
    // The index is the place the new name will take: "f" goes after "e" at 2 and before "g" at 3,
    // giving 3. It may equal the size, as "z" gives 5.
    const std::vector<Case> cases {
        {{}, "a.ico", 0},
        {{"a.ico", "b.ico"}, "a.ico", 0},        // equal at the lower end: before
        {{"a.ico", "b.ico"}, "b.ico", 2},        // equal at the upper end: after
        {{"a", "b", "c"}, "b", 1},               // equal at the midpoint: before
        {{"a", "c", "e", "g", "i"}, "f", 3},
        {{"a", "c", "e", "g", "i"}, "h", 4},
        {{"a", "c", "e", "g", "i"}, "0", 0},
        {{"a", "c", "e", "g", "i"}, "z", 5},
    };
    for (const Case& c : cases) {
        CIconFileList list;
        Fill(list, c.existing);
        // The upper bound is inclusive, so an empty list is searched from 0 to -1 and must give 0.
        EXPECT_EQ(list.FindInsertIndex(0, list.GetSize() - 1, c.name.c_str()), c.index) << c.name;
    }
}

TEST(InsertFile, KeepsTheCatalogueSortedByLowerCasedName) {
    CIconFileList list;
    list.InsertFile("/icons/Zebra.ico", "Zebra.ico");
    list.InsertFile("/icons/apple.ico", "apple.ico");
    list.InsertFile("/icons/MANGO.ICO", "MANGO.ICO");
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0]->m_fileName.Str(), "apple.ico");
    EXPECT_EQ(list[1]->m_fileName.Str(), "mango.ico");
    EXPECT_EQ(list[1]->m_filePath.Str(), "/icons/MANGO.ICO") << "the path keeps its case";
    EXPECT_EQ(list[2]->m_fileName.Str(), "zebra.ico");
    EXPECT_EQ(list[0]->m_usable, 0);
    EXPECT_EQ(list[0]->GetSize(), 0);
}

TEST(InsertFile, EqualNamesLandWhereTheBisectionMeetsThem) {
    CIconFileList list;
    Fill(list, {"a.ico", "b.ico"});
    list.InsertFile("new-a", "a.ico");
    // Compared as "b.ico", it equals old1 at the upper end and goes after it, while new-a met old0
    // at the lower end and went before.
    list.InsertFile("new-b", "B.ico");
    EXPECT_EQ(Paths(list), (std::vector<std::string> {"new-a", "old0", "old1", "new-b"}));
}

TEST(InsertFile, ComparesBytesAsUnsigned) {
    CIconFileList list;
    list.InsertFile("p1", "\xC3\xA9.ico");  // é: its bytes sort after every ASCII letter
    list.InsertFile("p2", "z.ico");
    // 0xC3 is 195 unsigned but -61 as a signed char, which would put it before "z" at 122.
    EXPECT_EQ(list[0]->m_fileName.Str(), "z.ico");
}

TEST(DeleteAll, EmptiesAndFreesTheBlock) {
    CIconFileList list;
    Fill(list, {"a", "b", "c"});
    // Gives one file an entry of its own, so the list is not emptied of bare files only.
    list[0]->AddEntry(32, 8);
    list.DeleteAll();
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    list.InsertFile("x", "x.ico");
    // Growth starts again from nothing, with room for one.
    EXPECT_EQ(list.GetCapacity(), 1);
}
