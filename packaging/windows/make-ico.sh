#!/usr/bin/env bash
# Makes a Windows icon file from square PNG pictures, one entry per picture, each kept as PNG (which
# Windows reads at every size). Usage: make-ico.sh out.ico picture.png...
set -euo pipefail
out=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# A PNG's width: the four big-endian bytes at 16 of its header.
width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
{
    le16 0
    le16 1
    le16 $#
    offset=$((6 + 16 * $#))
    for picture in "$@"; do
        size=$(stat -c %s "$picture")
        side=$(width "$picture")
        [ "$side" -ge 256 ] && side=0 # 0 stands for 256
        printf "\\x$(printf %02x "$side")\\x$(printf %02x "$side")\\x00\\x00"
        le16 1
        le16 32
        le32 "$size"
        le32 "$offset"
        offset=$((offset + size))
    done
    cat "$@"
} > "$out"
