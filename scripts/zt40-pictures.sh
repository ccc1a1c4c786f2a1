#!/usr/bin/env bash
# Saves pictures of the ZT40's own windows under Xvfb into a folder (default
# ./build/zt40-pictures): ducking window at scale 1.5 (English, Chinese), headphone
# output strip at 154 x 302, device settings tree (440 x 244 collapsed; open, both languages).
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program zt40-pictures "$@"
