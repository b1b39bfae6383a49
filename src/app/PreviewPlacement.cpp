#include "PreviewPlacement.h"

#include <algorithm>
#include <vector>

namespace {

int Overlap(const wxRect& a, const wxRect& b) {
    const wxRect common = a.Intersect(b);
    return common.IsEmpty() ? 0 : common.width * common.height;
}

}  // namespace

wxRect PlacePreview(const wxRect& workArea, const wxRect& dialog, wxSize preview, const std::vector<wxRect>& buttons) {
    preview.x = std::clamp(preview.x, 1, std::max(1, workArea.width));
    preview.y = std::clamp(preview.y, 1, std::max(1, workArea.height));
    const int workRight = workArea.x + workArea.width;  // one past, like the sums below
    const int workBottom = workArea.y + workArea.height;
    auto clampX = [&](int x) { return std::clamp(x, workArea.x, workRight - preview.x); };
    auto clampY = [&](int y) { return std::clamp(y, workArea.y, workBottom - preview.y); };

    const int right = dialog.x + dialog.width;
    const int below = dialog.y + dialog.height;
    if (right >= workArea.x && right + preview.x <= workRight) {
        return wxRect(wxPoint(right, clampY(dialog.y)), preview);
    }
    if (below >= workArea.y && below + preview.y <= workBottom) {
        return wxRect(wxPoint(clampX(dialog.x), below), preview);
    }
    // No room beside it: the places nearest to those, the work area's edges,
    // and every place that just clears a button on one side. Which buttons a
    // place covers changes only at those edges, so the fewest is among them;
    // they are tried in that order, and the first of the best wins.
    std::vector<int> xs = {clampX(right), clampX(dialog.x), workArea.x, workRight - preview.x};
    std::vector<int> ys = {clampY(dialog.y), clampY(below), workArea.y, workBottom - preview.y};
    for (const wxRect& button : buttons) {
        xs.push_back(clampX(button.x + button.width));
        xs.push_back(clampX(button.x - preview.x));
        ys.push_back(clampY(button.y + button.height));
        ys.push_back(clampY(button.y - preview.y));
    }
    wxRect best;
    size_t bestCovered = buttons.size() + 1;
    int bestOverlap = 0;
    for (int y : ys) {
        for (int x : xs) {
            const wxRect place(wxPoint(x, y), preview);
            const size_t covered = static_cast<size_t>(std::count_if(
                buttons.begin(), buttons.end(), [&](const wxRect& button) { return place.Intersects(button); }));
            const int overlap = Overlap(place, dialog);
            if (covered < bestCovered || (covered == bestCovered && overlap < bestOverlap)) {
                best = place;
                bestCovered = covered;
                bestOverlap = overlap;
            }
        }
    }
    return best;
}
