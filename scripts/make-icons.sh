#!/usr/bin/env bash
# Remakes the icon's PNG files, which are kept in the tree so that building needs no drawing
# tool: the 32 x 32 window icon from its XPM source (ImageMagick), and the other sizes that
# desktops and Windows show (16 to 256) rendered from the scalable drawing (librsvg), each at its
# own size.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --for start imagemagick librsvg2-bin
cd data/icons
# No time stamps in the files, so that a run over unchanged sources changes nothing.
convert keywright.xpm -define png:exclude-chunks=date,time keywright-32.png
for size in 16 24 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" keywright.svg --output "keywright-$size.png"
done
