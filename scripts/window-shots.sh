#!/usr/bin/env bash
# Saves pictures of the emulated application's device window under Xvfb into a folder
# (default ./build/window-shots; a relative folder is taken from the directory the script
# was started in): the Mobile, Live, Pro, factory and Easy pages at the scales 1 and 1.5 in
# English and Chinese, and with the Mobile, Live and Pro pages the settings dialog's Device
# tab and the page's ducking, equalizer and compressor dialogs.
# Files are named <page>[-<dialog>]-<language>-<scale>.png. Fails, naming them, when any of
# these pictures was not saved. Each run starts a factory-fresh emulated device.
set -euo pipefail
top=$(realpath "$(dirname "$0")/..")
out=$(realpath -m -- "${1:-$top/build/window-shots}")
cd "$top"
if [ "${WINDOW_SHOTS_UNDER_XVFB:-}" != 1 ]; then
  bash scripts/build.sh --target deckhand-emulated >/dev/null
  mkdir -p "$out"
  export WINDOW_SHOTS_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash scripts/window-shots.sh "$out"
fi
source scripts/picture-check.sh

app=build/tests/deckhand-emulated
failed=0
# page name, the dialogs it shows: the launcher's options that open it
for page in "mobile settings-device ducking eq-in1 compressor:--auth-mode 1" \
            "live settings-device ducking eq-in1 compressor:--auth-mode 2" \
            "pro settings-device eq-in1 eq-hp:--auth-mode 3" "factory:--auth-mode -1" \
            "easy:--auth-mode 2 --easy"; do
  read -r name dialogs <<<"${page%%:*}"
  read -r -a options <<<"${page#*:}"
  for language in English Chinese; do
    for scale in 1 1.5; do
      suffix=-${language,,}-$scale.png
      expect_pictures "$out" "$name$suffix"
      for dialog in $dialogs; do
        expect_pictures "$out" "$name-$dialog$suffix"
      done
      if ! timeout 120 "$app" --factory-device "${options[@]}" --language "$language" --scale "$scale" --shots "$out" \
        >/dev/null; then
        echo "window-shots: no pictures of the $name page ($language, scale $scale)" >&2
        failed=1
      fi
    done
  done
done
check_pictures || failed=1
exit "$failed"
