/*
 * Moves a test process from root to an ordinary user, tells whether file permissions bind it, and
 * runs single steps under chosen ids in a forked child. TestEnvironment drops root before it makes
 * a folder, so the files belong to the new user. If the named user does not exist the process
 * stays root, and gUserMissing selects the reason given.
 */
#include "support/TestUser.h"

#include "support/ForkAlone.h"

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestUser {

namespace {
bool gUserMissing = false;
} // namespace

void dropRootIfAsked()
{
    const char* name = std::getenv("DECKHAND_TEST_USER");
    if (!name || !*name || ::geteuid() != 0)
        return;
    const passwd* user = ::getpwnam(name);
    if (!user) {
        std::fprintf(stderr, "no user %s here: the test runs as root, and its rows that need permissions skip\n", name);
        gUserMissing = true;
        return;
    }
    if (user->pw_uid == 0) {
        std::fprintf(stderr, "user %s is root\n", name);
        std::abort();
    }
    // Groups and gid come first, because after setuid the process has no right to change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0) {
        std::perror("leaving root");
        std::abort();
    }
    // Root cannot be taken back.
    if (::setuid(0) == 0 || ::geteuid() == 0) {
        std::fprintf(stderr, "root is still reachable after leaving it\n");
        std::abort();
    }
}

bool permissionsHold()
{
    return ::geteuid() != 0;
}

const char* whyPermissionsDoNotHold()
{
    return gUserMissing ? "runs as root (no user to leave root for): root reads and writes every file"
                        : "runs as root, which reads and writes every file; the program's _as_user test runs it";
}

int runAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& step)
{
    if (::geteuid() != 0)
        return -1;
    ForkAlone::waitForOtherThreadsToEnd();
    const pid_t child = ::fork();
    if (child == 0) {
        // Status 125 stands for a failed change of ids, so a step must not return it.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(125);
        ::_exit(step());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 125)
        return -1;
    // Only the low 8 bits arrive: a step returning 256 reads as 0.
    return WEXITSTATUS(status);
}

} // namespace TestUser
