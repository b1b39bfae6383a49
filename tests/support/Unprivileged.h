#pragma once

#include <optional>
#include <string>
#include <cstdint>

namespace tilora {

// Children that must meet a folder they may not write. The tests run as root
// here, and file modes do not stop root, so such a child runs as an ordinary
// user: ourselves when we are not root, else "nobody".
struct TestUser {
    uint32_t uid = 0;  // uid_t and gid_t, which Windows lacks
    uint32_t gid = 0;
};

// The user for such children, or none with the reason (to skip the test).
std::optional<TestUser> UnprivilegedUser(std::string& why);

// Gives path, and everything below it, to the user so it may write there.
void HandOver(const std::string& path, const TestUser& user);

// In a forked child, before exec: becomes the user. False when it cannot.
bool BecomeUser(const TestUser& user);

}  // namespace tilora
