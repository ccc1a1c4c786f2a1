# shellcheck shell=bash
# Sourced by the *-pictures.sh scripts: builds one picture program, runs it under Xvfb from
# the top of the tree and fails, naming them, when pictures it promises were not saved.
#   run_picture_program <program> <folder> <picture>...
# An empty folder means ./build/<program> in the tree; a relative folder is taken from the
# directory the script was started in.
source "$(dirname "${BASH_SOURCE[0]}")/picture-check.sh"

run_picture_program() {
    local program=$1 out=
    [ -z "$2" ] || out=$(realpath -m -- "$2")
    shift 2
    cd "$(dirname "${BASH_SOURCE[0]}")/.." || return
    out=${out:-$PWD/build/$program}
    expect_pictures "$out" "$@"
    cmake --build build --target "$program" >/dev/null
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "build/tests/$program" "$out"
    check_pictures
}
