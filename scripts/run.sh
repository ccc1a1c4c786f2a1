#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the application. Without a display it
# runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
app=build/src/deckhand
if [ -x build/tests/deckhand-emulated ]; then
  app=build/tests/deckhand-emulated
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$app" "$@"
fi
exec "$app" "$@"
