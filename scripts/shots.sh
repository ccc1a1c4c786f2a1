#!/usr/bin/env bash
# Builds and saves pictures for looking at them: the connector's pages in both languages,
# the device picture and the widget gallery, into the folder given (default ./shots).
set -euo pipefail
cd "$(dirname "$0")/.."
folder="$(realpath -m "${1:-shots}")"
bash scripts/build.sh --target connector-shots --target widget-gallery >/dev/null
mkdir -p "$folder"
export QT_QPA_PLATFORM=offscreen
build/tests/connector-shots "$folder"
build/tests/widget-gallery "$folder/widget-gallery.png"
echo "$folder/widget-gallery.png"
