#pragma once

// Permissions as a user meets them. Root reads and writes every file whatever its mode, so
// a test of what happens when a folder refuses a write, or a file refuses to be read, means
// nothing as root. A test program registered with deckhand_test_as_user() (tests/CMakeLists.txt)
// runs a second time with DECKHAND_TEST_USER naming a user; when it is started as root, the
// shared test main leaves root for that user before anything else happens (its groups
// dropped, before the private folders exist, so they are that user's), and the program then
// runs with permissions that hold. Started by a user who is not root, it simply runs as that
// user.
//
// A dropped process keeps what it had loaded, but may not be able to read the source or
// build folders (a clone in root's home): such a test reads nothing from them, and starts
// child processes only after checking permissionsHold() and that it can execute itself.
#include <functional>
#include <sys/types.h>
#include <vector>

namespace TestUser {

// Called first by the shared test main: drops root for the user DECKHAND_TEST_USER names,
// when it is set and the process is root. Aborts when the user exists and the drop fails; a
// user that does not exist is reported, and the process goes on as root.
void dropRootIfAsked();

// True when the file permissions apply to this process (it is not root).
bool permissionsHold();

// Why a row that needs permissions to hold cannot run here, for QSKIP.
const char* whyPermissionsDoNotHold();

// Runs step in a child process as the user uid, with gid as its group and groups as its
// other groups (no user of the system needs to have these numbers), and waits for it: its
// exit code, or -1 where the child could not become that user or did not end by itself.
// Only root can become another user: elsewhere it is -1 at once. What step reaches must be
// open to that user, paths included (the test's folders are root's and private).
int runAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& step);

} // namespace TestUser
