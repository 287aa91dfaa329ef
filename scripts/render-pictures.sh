#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the window's pictures from their hand-drawn SVG sources in
# resources/art/ into the files the program carries in resources/:
#   tick.jpg     240 x 240, baseline JFIF JPEG, YCbCr
#   cross.jpg    265 x 192, baseline JFIF JPEG, YCbCr
#   exit.bmp     1280 x 768, uncompressed 24-bit BMP, rows bottom-up
#   mainicon.png 48 x 48, RGBA PNG on a transparent ground
#   mainicon.ico the same icon for Windows, one 32-bit image with alpha
# The rendered files are committed, so a build never runs this; run it by hand
# after editing an SVG and commit the results:  scripts/render-pictures.sh
# Needs rsvg-convert (Debian librsvg2-bin) and convert (Debian imagemagick).
# Metadata that varies between runs (timestamps, profiles, comments) is left
# out, so the same tools give the same bytes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
art=$root/resources/art
out=$root/resources
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null || { echo "error: $tool is not installed" >&2; exit 1; }
done

# Renders SVG $1 to a PNG at the size its root element declares.
render() {
    rsvg-convert --format=png --output="$work/$1.png" "$art/$1.svg"
}

# JPEG: flattened on white, 4:4:4 so the red-white edges stay clean, and
# sequential (not progressive) so the decoder sees a baseline frame.
to_jpeg() {
    convert "$work/$1.png" -background white -alpha remove -alpha off \
        -colorspace sRGB -type TrueColor -strip -interlace none \
        -sampling-factor 1x1 -quality 92 "jpeg:$out/$1.jpg"
}

render tick
to_jpeg tick
render cross
to_jpeg cross

# BMP3 writes the 40-byte BITMAPINFOHEADER; a positive height stores the rows
# bottom-up, and 1280 * 3 bytes a row needs no padding.
render exit
convert "$work/exit.png" -background white -alpha remove -alpha off \
    -type TrueColor -strip -compress none "bmp3:$out/exit.bmp"

render mainicon
convert "$work/mainicon.png" -strip -define png:exclude-chunks=date,time \
    "png32:$out/mainicon.png"
convert "$out/mainicon.png" -strip "ico:$out/mainicon.ico"
