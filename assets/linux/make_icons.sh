#!/bin/sh
# Renders the icon's PNG sizes from io.github.brenvolt.Quillory.svg with rsvg-convert
# (librsvg2-bin). The PNGs are committed, so a build does not need it.
# Usage: sh assets/linux/make_icons.sh  (writes beside this script)
set -e
cd "$(dirname "$0")"
for size in 48 128 256; do
    rsvg-convert -w "$size" -h "$size" io.github.brenvolt.Quillory.svg -o "icon-$size.png"
done
