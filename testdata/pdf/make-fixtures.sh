#!/usr/bin/env bash
# Writes the PDF fixtures of this folder again (make-fixtures.c says which).
# Needs a C compiler, libcairo2-dev and ImageMagick (for the JPEG 2000 picture).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -std=c11 -O1 -Wall -o "$work/make-fixtures" "$here/make-fixtures.c" $(pkg-config --cflags --libs cairo)
"$work/make-fixtures" "$work" --png
convert "$work/logo.png" -quality 40 "$work/logo.jp2"
"$work/make-fixtures" "$here" "$work/logo.jp2"
ls -l "$here"/*.pdf "$here"/*.png
