#!/usr/bin/env bash
# Saves pictures of the ZT40 under Xvfb into a folder (default ./build/zt40-pictures; a
# relative folder is taken from the directory the script was started in):
# - its own windows: ducking window at scale 1.5 (English, Chinese), headphone output
#   strip at 154 x 302, device settings tree (440 x 244 collapsed; open, both languages),
#   the strip's output-type menu at scales 1 and 1.5 (hp-type-menu-1.png, -1.5.png);
# - the effects page (the pictures of scripts/zt40-effects-pictures.sh, under effects/);
# - the whole window as the emulated application shows it with an emulated ZT40 at the
#   stored scale: the Prof page (window-prof.png), the factory page (window-factory.png)
#   and the HiFi page (window-hifi.png), each a picture of the virtual screen.
# Fails, naming them, when any of these pictures was not saved.
set -euo pipefail
top=$(realpath "$(dirname "$0")/..")
out=$(realpath -m -- "${1:-$top/build/zt40-pictures}")
cd "$top"
source scripts/picture-check.sh
expect_pictures "$out" {ducking,tree-open}-{english,chinese}.png tree-english.png hp-strip.png \
    hp-type-menu-{1,1.5}.png window-{prof,factory,hifi}.png
mkdir -p "$out"
cmake --build build --target zt40-pictures deckhand-emulated >/dev/null
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp")
"${xvfb[@]}" build/tests/zt40-pictures "$out"
bash scripts/zt40-effects-pictures.sh "$out/effects"
failed=0
for page in prof:2 factory:-1 hifi:3; do
    name=${page%%:*}
    mode=${page#*:}
    if ! "${xvfb[@]}" build/tests/deckhand-emulated --model ZT40 --factory-device --auth-mode "$mode" --level-rate 400 \
        --quit-after "${ZT40_PICTURE_WAIT_MS:-8000}" --screenshot "$out/window-$name.png"; then
        echo "zt40-pictures: the emulated application failed on the $name page" >&2
        failed=1
    fi
done
check_pictures || failed=1
exit "$failed"
