#!/usr/bin/env bash
# Draws the skin's small pictures with ImageMagick and writes them into resources/:
# the four caption glyphs, the message box's close glyph, the check mark and the four
# scroll arrows. Every picture is an 8-bit RGBA PNG without time stamps, so running
# the script again writes the same bytes (the committed ones come from Debian 12's
# ImageMagick 6.9.11; another version may round a few edge pixels differently).
#
# Shapes are given in picture pixels, x to the right and y down, a pixel (i, j)
# covering the square [i, i+1] x [j, j+1]. Slanted shapes are drawn eight times
# larger without anti-aliasing and scaled down by averaging, which gives them clean
# edges; straight edges on whole pixels stay sharp.
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/resources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

S=8                              # supersampling factor
ON_GRID="translate -0.5,-0.5 scale $S,$S"

# draw W H MVG FILE: a white shape on a transparent W x H picture, drawn S times
# larger and averaged down.
draw() {
  local w=$1 h=$2 mvg=$3 file=$4
  convert -size $((w * S))x$((h * S)) xc:none +antialias -fill white -stroke none \
          -draw "$ON_GRID $mvg" -filter box -resize "${w}x${h}!" "$file"
}

# seg X1 Y1 X2 Y2 WIDTH [EXTRA]: a straight stroke as a filled polygon (the drawing
# of wide strokes breaks up without anti-aliasing), its ends cut square and pushed
# EXTRA pixels further out.
seg() {
  awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" -v w="$5" -v e="${6:-0}" 'BEGIN {
    dx = x2 - x1; dy = y2 - y1; l = sqrt(dx * dx + dy * dy); ux = dx / l; uy = dy / l
    ax = x1 - e * ux; ay = y1 - e * uy; bx = x2 + e * ux; by = y2 + e * uy
    nx = -uy * w / 2; ny = ux * w / 2
    printf "polygon %.4f,%.4f %.4f,%.4f %.4f,%.4f %.4f,%.4f\n",
           ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny }'
}

# save IN NAME: writes the final PNG, RGBA with 8 bits a channel and no dates.
save() {
  convert "$1" -strip -define png:exclude-chunk=date,time,tIME \
          -define png:color-type=6 -define png:bit-depth=8 "PNG32:$out/$2"
}

# with_shadow IN OUT: puts a soft grey shadow, one pixel right and down, under the
# white symbol so that it stands out on a light caption as well as on a dark one.
with_shadow() {
  convert "$1" \( +clone -fill '#303030' -colorize 100 -channel A -evaluate multiply 0.7 \
          -roll +1+1 -blur 0x0.6 +channel \) \
          +swap -background none -compose over -composite "$2"
}

# --- caption glyphs (26 x 18, the close glyph 38 x 18) -------------------------------
# Minimize: a bar near the bottom.
draw 26 18 "rectangle 8,11 18,13" "$work/minimize.png"
# Maximize: a window outline with a thicker title edge.
draw 26 18 "rectangle 8,4 18,6 rectangle 8,6 9,14 rectangle 17,6 18,14 rectangle 8,13 18,14" \
     "$work/maximize.png"
# Restore: the back window shows its top, its right side and the corners left open by
# the front window, which is drawn whole.
draw 26 18 "rectangle 10,4 18,6 rectangle 17,6 18,11 rectangle 16,10 18,11 rectangle 10,6 11,7
            rectangle 8,7 16,9 rectangle 8,9 9,14 rectangle 15,9 16,14 rectangle 8,13 16,14" \
     "$work/restore.png"
# Close: an X about nine pixels across.
cross() { seg 14.5 4.5 22.5 12.5 "$@"; seg 22.5 4.5 14.5 12.5 "$@"; }
draw 38 18 "$(cross 1.7)" "$work/close.png"
for name in minimize maximize restore close; do
  with_shadow "$work/$name.png" "$work/$name-shadow.png"
  save "$work/$name-shadow.png" "glyph_$name.png"
done

# --- close glyph of the message box (38 x 18) ----------------------------------------
# A white X with a dark outline: the same X drawn wide in dark grey, then narrow in white.
convert -size $((38 * S))x$((18 * S)) xc:none +antialias -stroke none \
        -draw "$ON_GRID fill '#202020' $(cross 3.7 1) fill white $(cross 1.7)" \
        -filter box -resize '38x18!' "$work/box_close.png"
save "$work/box_close.png" box_close.png

# --- check mark (13 x 12) -------------------------------------------------------------
# A green tick on white. The skin replaces each colour by the accent colour scaled by
# it and sets the alpha to 255 minus the pixel's grey level, and leaves pure white
# pixels as they are: so the ground is white with alpha 0, the tick is a fairly dark
# green (nearly opaque once tinted), and its edges are the green blended into white
# with alpha = coverage, which the tint turns into proportionally fainter pixels.
draw 13 12 "$(seg 2.5 6.4 5.3 9.2 2) $(seg 5.3 9.2 10.6 3.0 2) circle 5.3,9.2 5.3,10.2" \
     "$work/check_cover.png"
convert "$work/check_cover.png" -alpha extract "$work/check_alpha.png"
convert -size 13x12 xc:'#2B9A68' "$work/check_alpha.png" -compose copyopacity -composite \
        -background white -compose over -flatten \
        "$work/check_alpha.png" -compose copyopacity -composite "$work/check_mark.png"
save "$work/check_mark.png" check_mark.png

# --- scroll arrows (7 x 4 and 4 x 7) --------------------------------------------------
# Solid dark triangles drawn pixel by pixel at their own size; here "rectangle
# x0,y0 x1,y1" names the first and the last pixel of a run.
arrow() {
  convert -size "$1" xc:none +antialias -fill '#303030' -stroke none -draw "$2" "$work/$3"
  save "$work/$3" "$3"
}
arrow 7x4 "rectangle 3,0 3,0 rectangle 2,1 4,1 rectangle 1,2 5,2 rectangle 0,3 6,3" arrow_up.png
arrow 7x4 "rectangle 0,0 6,0 rectangle 1,1 5,1 rectangle 2,2 4,2 rectangle 3,3 3,3" arrow_down.png
arrow 4x7 "rectangle 3,0 3,6 rectangle 2,1 2,5 rectangle 1,2 1,4 rectangle 0,3 0,3" arrow_left.png
arrow 4x7 "rectangle 0,0 0,6 rectangle 1,1 1,5 rectangle 2,2 2,4 rectangle 3,3 3,3" arrow_right.png
