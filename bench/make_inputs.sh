#!/bin/sh
# Makes the benchmark inputs into the folder given as $1 (by default build/release/bench/inputs
# under the source tree, where the release preset's benchmarks look for them). A file already
# there is kept, so running this again only makes what is missing; each file is made in a
# scratch folder first, so an interrupted run leaves no half-written input behind.
#
# Needs ImageMagick's convert and cjpeg (Debian: imagemagick, libjpeg-turbo-progs). The content
# is plasma fractal noise with fixed seeds: photo-like, and the same on every run.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/release/bench/inputs}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# produce NAME COMMAND...: runs COMMAND with the scratch path of NAME as its last argument, then
# moves the result into place.
produce() {
    name=$1
    shift
    if [ -e "$out/$name" ]; then
        echo "kept $out/$name"
        return
    fi
    echo "making $out/$name"
    "$@" "$scratch/$name"
    mv "$scratch/$name" "$out/$name"
}

# 24 megapixels, baseline (sequential) JPEG at quality 90, 2 × 2 chroma subsampling.
large_jpg() {
    convert -seed 1 -size 6000x4000 plasma:fractal -depth 8 "ppm:$scratch/large.ppm"
    cjpeg -quality 90 -outfile "$1" "$scratch/large.ppm"
    rm -f "$scratch/large.ppm"
}

# The same picture as large.jpg, progressive (cjpeg's default scan script, ten scans).
large_progressive_jpg() {
    convert -seed 1 -size 6000x4000 plasma:fractal -depth 8 "ppm:$scratch/large_progressive.ppm"
    cjpeg -quality 90 -progressive -outfile "$1" "$scratch/large_progressive.ppm"
    rm -f "$scratch/large_progressive.ppm"
}

# 4000 × 4000, 24 bits per pixel, 40-byte information header (BMP3), no compression.
large_bmp() {
    convert -seed 2 -size 4000x4000 plasma:fractal -alpha off -depth 8 -type TrueColor "BMP3:$1"
}

# 2000 × 2000, one image, dithered down to 256 colours.
large_gif() {
    convert -seed 3 -size 2000x2000 plasma:fractal -dither FloydSteinberg -colors 256 "GIF:$1"
}

# An animated GIF of plasma frames of 256 colours each, looping: side length, frame count, delay
# in 1/100 s, first seed, output. Each frame has a seed of its own; under one seed every plasma
# frame comes out the same.
animated_plasma_gif() {
    frames=""
    i=0
    while [ "$i" -lt "$2" ]; do
        frames="$frames -seed $(($4 + i)) plasma:fractal"
        i=$((i + 1))
    done
    # shellcheck disable=SC2086  # one word per frame
    convert -size "$1x$1" -delay "$3" $frames -dither FloydSteinberg -colors 256 -loop 0 "GIF:$5"
}

# 500 × 500, 20 different full frames, 5/100 s apart.
animated_gif() { animated_plasma_gif 500 20 5 400 "$1"; }

# 16384 × 16384 (268 megapixels) of one grey, baseline JPEG: the largest picture the decoders
# take, yet a file of a few megabytes.
huge_flat_jpg() {
    python3 -c "import sys; o = sys.stdout.buffer; o.write(b'P6\n16384 16384\n255\n'); [o.write(b'\x80\x90\xa0' * 16384) for _ in range(16384)]" |
        cjpeg -quality 90 -outfile "$1"
}

# The same file cut in the middle of its entropy-coded data.
huge_cut_jpg() {
    [ -e "$out/huge_flat.jpg" ] || produce huge_flat.jpg huge_flat_jpg
    size=$(wc -c < "$out/huge_flat.jpg")
    head -c $((size / 2)) "$out/huge_flat.jpg" > "$1"
}

# 100 × 100, 30 different frames, 1/10 s apart: a small animation as a box shows it.
small_animated_gif() { animated_plasma_gif 100 30 10 600 "$1"; }

# 2000 × 2000, 8 bits per pixel in one plane with the 256-colour table at the end.
large_pcx() {
    convert -seed 5 -size 2000x2000 plasma:fractal -dither FloydSteinberg -colors 256 -type Palette "PCX:$1"
}

produce large.jpg large_jpg
produce large_progressive.jpg large_progressive_jpg
produce large.bmp large_bmp
produce large.gif large_gif
produce animated.gif animated_gif
produce large.pcx large_pcx
produce huge_flat.jpg huge_flat_jpg
produce huge_cut.jpg huge_cut_jpg
produce small_animated.gif small_animated_gif
