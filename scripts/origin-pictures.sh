#!/usr/bin/env bash
# Saves pictures of the origin strip column (its three compact input strips) under Xvfb
# into a folder (default ./build/origin-pictures).
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program origin-pictures "${1:-}" origin-column.png origin-column-narrow.png
