// Windows has no half of DeepChain: the program opens paths of any length
// there (\\?\), so no folder is too deep to search, and the tests that need
// one are left to the Linux build. This half only lets them link.
#include "support/DeepChain.h"

namespace tilora {

bool DeepChain::Make(int, const std::map<int, std::pair<std::string, Bytes>>&) {
    return false;
}

std::string DeepChain::PathAt(int) const {
    return m_root;
}

int DeepChain::FirstTooLong() const {
    return 0;
}

void DeepChain::Remove() {}

}  // namespace tilora
