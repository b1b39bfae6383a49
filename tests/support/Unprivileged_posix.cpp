/*
 * Finds an ordinary user for test children, gives that user the files and switches a child over to
 * it. Under root, HandOver must run while the process is still root, and BecomeUser belongs in a
 * forked child, because the change cannot be undone. Without root, the current user serves and
 * nothing is changed.
 */
#include "support/Unprivileged.h"

#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tilora {

std::optional<TestUser> UnprivilegedUser(std::string& why) {
    if (::geteuid() != 0) {
        return TestUser {::geteuid(), ::getegid()};
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        why = "running as root and there is no user \"nobody\" to run the child as";
        return std::nullopt;
    }
    const TestUser user {nobody->pw_uid, nobody->pw_gid};
    // A container may deny root the change of user; try it once.
    const pid_t probe = ::fork();
    if (probe == 0) {
        ::_exit(BecomeUser(user) ? 0 : 1);
    }
    int status = 0;
    if (probe < 0 || ::waitpid(probe, &status, 0) != probe || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "running as root and cannot run a child as \"nobody\"";
        return std::nullopt;
    }
    return user;
}

void HandOver(const std::string& path, const TestUser& user) {
    if (::geteuid() != 0) {
        return;  // ours already
    }
    (void)::lchown(path.c_str(), user.uid, user.gid);
    // symlink_status does not follow a link, so a link to a folder changes owner itself but its
    // target is not walked.
    if (fs::is_directory(fs::symlink_status(path))) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
            (void)::lchown(entry.path().c_str(), user.uid, user.gid);
        }
    }
}

bool BecomeUser(const TestUser& user) {
    if (::geteuid() != 0) {
        return ::geteuid() == user.uid;
    }
    // The order matters: once setuid has given up root, the groups can no longer be changed.
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0 && ::getuid() == user.uid;
}

}  // namespace tilora
