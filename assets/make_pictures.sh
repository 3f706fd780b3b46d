#!/bin/sh
# Makes the two background pictures of the calendar page, bluesky.jpg and
# gmarble.jpg, with ImageMagick. Fixed seeds keep the result the same on every
# run. Each picture is mirrored into a 2 x 2 block so that it tiles without seams
# when the browser repeats it across a wide table.
# Usage: sh assets/make_pictures.sh  (writes beside this script)
set -e
cd "$(dirname "$0")"

tile() {  # tile IN OUT: IN and its mirror images side by side and below
    convert "$1" \( +clone -flop \) +append \( +clone -flip \) -append "$2"
}

# A pale sky: a blue gradient with soft white clouds from a blurred fractal.
convert -size 800x600 gradient:'#7aa7dc'-'#d4e6f8' sky.tmp.png
convert -size 800x600 -seed 11 plasma:fractal -colorspace Gray -blur 0x6 -level 45%,85% clouds.tmp.png
convert sky.tmp.png \( -size 800x600 xc:white \) clouds.tmp.png -composite -modulate 100,90 skyone.tmp.png
tile skyone.tmp.png skyfull.tmp.png
convert skyfull.tmp.png -quality 82 bluesky.jpg

# A green marble: a fractal folded into veins, coloured through a pale green ramp.
convert -size 1x256 gradient:'#eef6ec'-'#6f9c78' ramp.tmp.png
convert -size 800x600 -seed 23 plasma:fractal -colorspace Gray -blur 0x3 \
    -function Sinusoid 3,90 -blur 0x1 -colorspace sRGB -type TrueColor \
    ramp.tmp.png -clut marbleone.tmp.png
tile marbleone.tmp.png marblefull.tmp.png
convert marblefull.tmp.png -attenuate 0.25 +noise Gaussian -blur 0x0.5 -quality 82 gmarble.jpg

rm -f ./*.tmp.png
