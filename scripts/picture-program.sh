# Sourced by the *-pictures.sh scripts: builds one picture program and runs it under
# Xvfb from the top of the tree with the output folder (default ./build/<program>).
#   run_picture_program <program> [folder]
run_picture_program() {
    local program=$1
    cd "$(dirname "${BASH_SOURCE[0]}")/.."
    local out=${2:-build/$program}
    cmake --build build --target "$program" >/dev/null
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "build/tests/$program" "$out"
}
