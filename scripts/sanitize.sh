#!/usr/bin/env bash
# Sanitizer runs: address + undefined behaviour on the whole suite (build-asan), thread on
# the device, services, connector, main-window and start-up tests (build-tsan). Any
# sanitizer report fails its test; the only suppressions (tools/sanitize/) are for Qt's,
# GLib's and fontconfig's own reports and for hand-offs that go through Qt's own
# (uninstrumented) event queue.
# Prints a summary line per sanitizer and exits non-zero when anything failed.
#   scripts/sanitize.sh [address|thread]...   (default: both)
# SANITIZE_JOBS sets how many compile and test jobs run at once (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
kinds=("$@")
[ "${#kinds[@]}" -gt 0 ] || kinds=(address thread)
jobs="${SANITIZE_JOBS:-$(nproc)}"

# The thread run: the device and platform layer and the test support's threads (fake
# hidapi, connection guard, the emulated device's register keeper, the folder looks), the
# services (settings and workspace stores, scratch files of ended runs, the workspaces'
# home, auto-start, updaters, version compare, package extractor), the connector's update
# check, both main windows' connection, and the whole application as it starts and quits
# (the start-up test runs the emulated application, itself instrumented). A test here runs
# another run of the program as a new process (the test program started again), never as a
# fork of a process whose threads run: the thread checker cannot follow a child forked from
# threads without exec (it stops it at its first thread, "dup thread with used id"). The
# forks left here start no thread: tst_ScratchFiles' children that take a lock file or end
# at once (and the one that mounts a served file system, which starts the run it needs
# there with exec), and tst_WorkspaceHome's start bounded in time and memory (the start
# runs on the one thread of that test program).
# Left out: the widget tests (several hundred programs; their threads beyond Qt's own are
# the device layer's, the writer's and the folder looks', which the tests here run), and
# tst_VerifiedFile and tst_SaveOnFullDisk, whose children are forked to write on a small
# file system of their own (a mount namespace, support/NearlyFullDisk.h) or as another user
# (support/TestUser.h).
thread_tests=(
  tst_DeviceMaps tst_DeviceThreads tst_GainIndex tst_HidFrames tst_USBAudioAPI tst_USBAudioManager
  tst_LinuxUsbAudioDriver tst_FakeHid tst_DeviceEmulator tst_EmulatedRegisterFile tst_ConnectionWarningGuard
  tst_FolderAnswer tst_RegularFile
  tst_AppSettingsSubject tst_IniFileWriter tst_IniStore tst_WorkspaceSubject tst_UnreadableFiles tst_FolderOwner
  tst_ScratchFiles tst_WorkspaceHome tst_AutoStartManager tst_PrivateFolder tst_QuitSignalHandler
  tst_UpdaterBase tst_UpdaterFirmwareM1 tst_UpdaterSoftware tst_UpdaterShutDown tst_VersionCompare
  tst_PackageExtractor tst_DeviceConnectorUpdate
  tst_MainWindowConnection tst_MainWindowPages tst_MainWindowLook tst_ZT40WindowConnection
  tst_StartUp
)

supp="$root/tools/sanitize"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
# die_after_fork=0: QProcess starts a child with clone(CLONE_VM | CLONE_VFORK), and the child
# execs at once. The thread checker's clone interceptor does its child-side bookkeeping in
# that child, which shares the parent's memory and thread state: the parent itself is then
# marked as a child of a multi-threaded fork, and by default dies at the next thread it
# starts ("starting new threads after multi-threaded fork is not supported"). With the
# option it goes on; the thread that started the child is no longer checked afterwards
# (the started program, an exec'd instrumented binary, is checked in full). A fork without
# exec is no such start: see the list above for what forks so here.
export TSAN_OPTIONS="suppressions=$supp/tsan.supp:ignore_noninstrumented_modules=1:print_suppressions=0:halt_on_error=0:history_size=4:die_after_fork=0"

summary=()
status=0
for kind in "${kinds[@]}"; do
  case "$kind" in
    address) dir=build-asan; label="address+undefined"; targets=(all); regex="." ;;
    thread) dir=build-tsan; label="thread"; targets=("${thread_tests[@]}")
            regex="^($(IFS='|'; echo "${thread_tests[*]}"))\$" ;;
    *) echo "unknown sanitizer: $kind (address or thread)" >&2; exit 2 ;;
  esac
  # Line tables only (-g1): reports still name files and lines, and the instrumented test
  # programs stay a fraction of their full-debug size.
  nice cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDECKHAND_SANITIZE="$kind" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DDECKHAND_BUILD_BENCH=OFF >/dev/null
  # Only the tests of this run are built (plus the emulated application the start-up test runs).
  nice cmake --build "$dir" --parallel "$jobs" --target "${targets[@]}" >"$dir/sanitize-build.log" 2>&1 || {
    tail -40 "$dir/sanitize-build.log"
    summary+=("$label: BUILD FAILED (see $dir/sanitize-build.log)")
    status=1
    continue
  }
  log="$dir/sanitize-tests.log"
  failed_list="$dir/Testing/Temporary/LastTestsFailed.log"
  rm -f "$failed_list"
  ran=0
  if ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" -R "$regex" >"$log" 2>&1; then
    ok=1
  else
    ok=0
    status=1
  fi
  ran=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#' "$log" || true)
  reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|WARNING: ThreadSanitizer' "$dir/Testing/Temporary/LastTest.log" || true)
  if [ "$ok" = 1 ]; then
    summary+=("$label: $ran tests, all passed, $reports sanitizer reports")
  else
    names="see $log"
    [ -s "$failed_list" ] && names=$(cut -d: -f2- "$failed_list" | tr '\n' ' ')
    summary+=("$label: $ran tests, FAILED: $names($reports sanitizer reports; details in $log)")
  fi
done
printf 'sanitize: %s\n' "${summary[@]}"
exit "$status"
