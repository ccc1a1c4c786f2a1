#!/usr/bin/env bash
# Builds and saves pictures for looking at them: the connector's pages in both languages,
# the device picture and the widget gallery, into the folder given (default ./shots in the
# tree; a relative folder is taken from the directory the script was started in). Fails,
# naming them, when any of these pictures was not saved.
set -euo pipefail
top=$(realpath "$(dirname "$0")/..")
folder=$(realpath -m -- "${1:-$top/shots}")
cd "$top"
source scripts/picture-check.sh
expect_pictures "$folder" conn-{en,ch}-page{0,1,2,3,4,5,6,7,8,9,A,B,C}.png conn-device-picture.png widget-gallery.png
bash scripts/build.sh --target connector-shots --target widget-gallery >/dev/null
mkdir -p "$folder"
export QT_QPA_PLATFORM=offscreen
build/tests/connector-shots "$folder"
build/tests/widget-gallery "$folder/widget-gallery.png"
check_pictures
