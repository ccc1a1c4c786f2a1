# shellcheck shell=bash
# Sourced by the scripts that save pictures: a script names the pictures it promises before
# its programs run and checks them at the end, so that a picture that was not saved fails
# the script instead of passing unnoticed.
#   expect_pictures <folder> <file>...  the pictures this run saves into the folder (a file
#                                       may lie in a subfolder); copies left by an earlier
#                                       run are removed first, so only this run's count
#   check_pictures                      says how many were saved and where; returns 1,
#                                       naming each one, when any is missing or empty, or
#                                       shows nothing: a PNG picture all of one colour (a
#                                       window saved before it was painted) or not a
#                                       readable PNG counts as missing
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
    local missing=() saved=() blank=()
    for picture in "${expected_pictures[@]}"; do
        if [ -f "$picture" ] && [ -s "$picture" ]; then
            saved+=("$picture")
        else
            missing+=("$picture")
        fi
    done
    if [ "${#saved[@]}" -gt 0 ]; then
        # One line per picture that shows nothing: the picture, a tab, the reason.
        local found
        if ! found=$(python3 "$(dirname "${BASH_SOURCE[0]}")/one-colour-pictures.py" "${saved[@]}"); then
            echo "$script: the pictures could not be looked at" >&2
            return 1
        fi
        [ -n "$found" ] && mapfile -t blank <<<"$found"
    fi
    if [ "$((${#missing[@]} + ${#blank[@]}))" -gt 0 ]; then
        for picture in "${missing[@]}"; do
            echo "$script: missing picture $picture" >&2
        done
        for picture in "${blank[@]}"; do
            echo "$script: missing picture ${picture%%$'\t'*} (${picture#*$'\t'})" >&2
        done
        echo "$script: $((${#missing[@]} + ${#blank[@]})) of ${#expected_pictures[@]} pictures missing" >&2
        return 1
    fi
    echo "$script: ${#expected_pictures[@]} pictures in $pictures_folder"
}
