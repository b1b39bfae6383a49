// Windows has no user to hand a child over to here (the tests under Wine run
// as the prefix's only user), so the cases that need one are skipped.
#include "support/Unprivileged.h"

namespace tilora {

std::optional<TestUser> UnprivilegedUser(std::string& why) {
    why = "no second user to run the child as on Windows";
    return std::nullopt;
}

void HandOver(const std::string&, const TestUser&) {}

bool BecomeUser(const TestUser&) {
    return false;
}

}  // namespace tilora
