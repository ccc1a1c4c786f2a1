#!/usr/bin/env bash
# Installs the dependencies, builds the emulated application (the product with an
# emulated R75 behind it; nothing of the tests) and starts it. Without a display it runs
# under a virtual X server. It starts in the directory the script was started in, so a
# relative --shots DIR or --screenshot FILE lands there.
set -euo pipefail
top=$(realpath "$(dirname "$0")/..")
(cd "$top" && bash scripts/deps.sh && bash scripts/build.sh --target deckhand-emulated)
app=$top/build/tests/deckhand-emulated
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display here, so the window opens on a virtual X server where it is not visible;" \
       "--shots DIR saves pictures of it, Ctrl+C ends it." >&2
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$app" "$@"
fi
exec "$app" "$@"
