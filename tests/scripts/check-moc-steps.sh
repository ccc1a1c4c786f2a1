#!/bin/sh
# A build of some programs runs moc over what they compile alone: the emulated
# application's build (scripts/run.sh) over no file of the tests beyond the fake hidapi it
# links, and a test program's build over its own test file and no other. Read from the
# commands ninja runs for each in a build folder made anew.
#   check-moc-steps.sh NINJA BUILD_FOLDER MOC TEST_PROGRAM    exit status 0 when it does
set -eu
ninja=$1 build=$2 moc=$3 test=$4
failed=0
# The files moc reads for the build of a target, one a line.
mocced() {
  "$ninja" -C "$build" -t commands "$1" | grep -F -- "$moc " | sed -n 's/.* \([^ ]*\) -o .*/\1/p'
}

emulated=$(mocced deckhand-emulated)
if ! printf '%s\n' "$emulated" | grep -q '/src/'; then
  echo "deckhand-emulated: moc reads none of the product's headers; the commands were not found" >&2
  failed=1
fi
beyond=$(printf '%s\n' "$emulated" | grep '/tests/' | grep -v '/tests/support/hid/' || true)
if [ -n "$beyond" ]; then
  echo "deckhand-emulated: moc reads $(printf '%s\n' "$beyond" | wc -l) files of the tests, e.g." >&2
  printf '%s\n' "$beyond" | head -5 >&2
  failed=1
fi

tests=$(mocced "$test" | grep '/tst_[^/]*\.cpp$' || true)
if ! printf '%s\n' "$tests" | grep -q "/$test\.cpp\$"; then
  echo "$test: moc does not read its own test file" >&2
  failed=1
fi
others=$(printf '%s\n' "$tests" | grep -v "/$test\.cpp\$" | grep -c . || true)
if [ "$others" -gt 0 ]; then
  echo "$test: moc reads $others other test files" >&2
  failed=1
fi
exit $failed
