#include <cerrno>
#include <climits>

#include "SlowRun.h"
#include "support/DeepChain.h"

using namespace tilora;

namespace {

constexpr int kDepth = 5000;

class DeepFolders : public SlowRun {};

}  // namespace

// Only what a path can name is reached: the scan goes down as far as paths
// fit, lists what it found there, and ends without harm.
TEST_F(DeepFolders, ChainDeeperThanAPathEndsAtWhatItCanReach) {
    const Bytes red = SolidIco(16, 4, {255, 0, 0});
    DeepChain chain(dir / "icons");
    ASSERT_TRUE(chain.Make(kDepth, {{1, {"d0001.ico", red}}, {1000, {"d1000.ico", red}}, {kDepth, {"d5000.ico", red}}}));
    // Each level adds "/d" to the path: level 1000 is well within reach, the
    // bottom far beyond it.
    ASSERT_LT((dir / "icons").size() + 2 * 1000 + 10, static_cast<size_t>(PATH_MAX));
    ASSERT_GT((dir / "icons").size() + 2 * kDepth, static_cast<size_t>(PATH_MAX));
    SetLayout("16", "4", "16");
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_TRUE(view.told.empty());
    // Where paths stop fitting, the first folder out of reach is named.
    ASSERT_EQ(view.skipped.size(), 1u);
    EXPECT_EQ(view.skipped[0].path, chain.PathAt(chain.FirstTooLong()));
    EXPECT_EQ(view.skipped[0].error, ENAMETOOLONG);
    EXPECT_EQ(view.added, (std::vector<std::string> {Padded("d0001.ico") + "(16, 4) ", Padded("d1000.ico") + "(16, 4) "}));
    EXPECT_EQ(view.failed, std::vector<std::string> {"  "});
    EXPECT_NE(view.summary.find("found=2, checked=2, added=2, failed=0"), std::string::npos) << view.summary;
}
