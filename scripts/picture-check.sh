# shellcheck shell=bash
# Sourced by the scripts that save pictures: a script names the pictures it promises before
# its programs run and checks them at the end, so that a picture that was not saved fails
# the script instead of passing unnoticed.
#   expect_pictures <folder> <file>...  the pictures this run saves into the folder (a file
#                                       may lie in a subfolder); copies left by an earlier
#                                       run are removed first, so only this run's count
#   check_pictures                      says how many were saved and where; returns 1,
#                                       naming each one, when any is missing or empty
expected_pictures=()
pictures_folder=

expect_pictures() {
    local folder=$1
    shift
    pictures_folder=${pictures_folder:-$folder}
    local file
    for file in "$@"; do
        # What cannot be removed (a folder in the way) is named as missing at the check.
        rm -f -- "$folder/$file" 2>/dev/null || true
        expected_pictures+=("$folder/$file")
    done
}

check_pictures() {
    local script picture
    script=$(basename "$0")
    local missing=()
    for picture in "${expected_pictures[@]}"; do
        [ -f "$picture" ] && [ -s "$picture" ] || missing+=("$picture")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        for picture in "${missing[@]}"; do
            echo "$script: missing picture $picture" >&2
        done
        echo "$script: ${#missing[@]} of ${#expected_pictures[@]} pictures missing" >&2
        return 1
    fi
    echo "$script: ${#expected_pictures[@]} pictures in $pictures_folder"
}
