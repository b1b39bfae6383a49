/*
 * Picks the sizes whose tiles are made ahead, smallest first, and stops at the first that would
 * take two files' tiles past the budget.
 */
#include "run/AheadPlan.h"

#include <algorithm>
#include <numeric>

#include "run/ReadAhead.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

AheadPlan AheadPlan::For(const std::vector<int32_t>& sizes, SheetFormat format) {
    AheadPlan plan;
    plan.ahead.assign(sizes.size(), false);
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t {0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] < sizes[b]; });
    // At least two files' tiles are held ahead: the pass's and the next.
    size_t perFile = 0;
    for (const size_t k : order) {
        const size_t bytes = TileBytesOf(sizes[k], format);
        if (2 * (perFile + bytes) > kBudget) {
            break;
        }
        perFile += bytes;
        plan.ahead[k] = true;
    }
    // The loop keeps perFile within half the budget, so the lower bound of 2 fits it; at 3 MiB per
    // file the quotient is 5. The max avoids dividing by zero when no size was chosen.
    plan.window = std::clamp<size_t>(kBudget / std::max<size_t>(perFile, 1), 2, CReadAhead::kAhead);
    return plan;
}

}  // namespace tilora
