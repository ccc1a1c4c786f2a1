#!/usr/bin/env bash
# Saves pictures of the Mobile page's input and output strip rows in English and Chinese
# under Xvfb into a folder (default ./build/mobile-pictures).
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program mobile-pictures "${1:-}" mobile-{input,output}-{English,Chinese}.png
