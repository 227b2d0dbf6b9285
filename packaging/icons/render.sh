#!/usr/bin/env bash
# Draws the PNG sizes of the application icon from its SVG (needs rsvg-convert, from librsvg2-bin).
# The PNGs are kept in the repository, so a build needs neither.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256 512; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.wordlane.Wordlane.svg -o "${size}x${size}/org.wordlane.Wordlane.png"
done
