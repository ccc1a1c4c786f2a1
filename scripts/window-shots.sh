#!/usr/bin/env bash
# Saves pictures of the emulated application's device window under Xvfb into a folder
# (default ./build/window-shots): the Mobile, Live, Pro, factory and Easy pages at the
# scales 1 and 1.5 in English and Chinese, and with the Mobile, Live and Pro pages the
# settings dialog's Device tab and the page's ducking, equalizer and compressor dialogs.
# Files are named <page>[-<dialog>]-<language>-<scale>.png.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/window-shots}")"
if [ "${WINDOW_SHOTS_UNDER_XVFB:-}" != 1 ]; then
  bash scripts/build.sh --target deckhand-emulated >/dev/null
  mkdir -p "$out"
  export WINDOW_SHOTS_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$out"
fi

app=build/tests/deckhand-emulated
failed=0
# page name: the launcher's options that open it
for page in "mobile:--auth-mode 1" "live:--auth-mode 2" "pro:--auth-mode 3" "factory:--auth-mode -1" \
            "easy:--auth-mode 2 --easy"; do
  name=${page%%:*}
  read -r -a options <<<"${page#*:}"
  for language in English Chinese; do
    for scale in 1 1.5; do
      if ! timeout 120 "$app" "${options[@]}" --language "$language" --scale "$scale" --shots "$out" >/dev/null; then
        echo "window-shots: no pictures of the $name page ($language, scale $scale)" >&2
        failed=1
      fi
    done
  done
done
echo "window-shots: $(find "$out" -maxdepth 1 -name '*.png' | wc -l) pictures in $out"
exit "$failed"
