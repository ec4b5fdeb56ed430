#!/usr/bin/env bash
# Renders the icon's PNG files from its XPM source (needs ImageMagick): the 32 x 32 picture
# itself and a larger rendering of the same pixels for the desktop's bigger sizes.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
convert keywright.xpm keywright-32.png
convert keywright.xpm -filter point -resize 128x128 keywright-128.png
