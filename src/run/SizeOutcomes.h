#pragma once

#include <cstddef>
#include <vector>

#include "sheet/IconReason.h"

namespace tilora {

// How one file fared at one size of a run, in each pass.
struct SizeOutcome {
    IconReason survey = IconReason::Unreadable;
    int chosenImage = -1;
    IconReason sheet = IconReason::Usable;  // for files usable at this size
    int image = -1;                         // the entry pasted
};

// Every file's outcome at every size of a run: file by file, each file's sizes together.
class CSizeOutcomes {
public:
    CSizeOutcomes(size_t files, size_t sizes) : m_sizes(sizes), m_all(files * sizes) {}
    size_t Sizes() const { return m_sizes; }
    SizeOutcome& At(size_t file, size_t size) { return m_all[file * m_sizes + size]; }
    const SizeOutcome& At(size_t file, size_t size) const { return m_all[file * m_sizes + size]; }
    bool UsableAtAny(size_t file) const {
        for (size_t k = 0; k < m_sizes; ++k) {
            if (m_all[file * m_sizes + k].survey == IconReason::Usable) {
                return true;
            }
        }
        return false;
    }

private:
    size_t m_sizes;
    std::vector<SizeOutcome> m_all;
};

}  // namespace tilora
