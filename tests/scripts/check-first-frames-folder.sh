#!/bin/sh
# scripts/first-frames.sh takes a relative folder from the directory it was started in, not
# from the source tree. Started in a folder of its own with a relative folder name and no
# start (so that no application runs), its log goes into that folder and nothing of that
# name appears in the tree.
#   check-first-frames-folder.sh SCRIPT    exit status 0 when it does
set -eu
script=$(realpath "$1")
top=$(dirname "$(dirname "$script")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name="first-frames-check-$$"
mkdir "$work/$name"
cd "$work"
if ! FIRST_FRAMES_UNDER_XVFB=1 bash "$script" 0 0 "$name" >"$work/output" 2>&1; then
  echo "first-frames.sh failed:" >&2
  cat "$work/output" >&2
  exit 1
fi
if [ ! -f "$work/$name/first-frames.log" ]; then
  echo "no log in $work/$name" >&2
  exit 1
fi
if [ -e "$top/$name" ]; then
  echo "wrote into the tree: $top/$name" >&2
  rm -rf "${top:?}/$name"
  exit 1
fi
