#!/usr/bin/env bash
# Saves pictures of the Easy page's two strip rows (NC1 chosen, IN 2 and HP muted)
# under Xvfb into a folder (default ./build/easy-pictures).
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program easy-pictures "${1:-}" easy-top.png easy-bottom.png
