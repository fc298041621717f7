#!/usr/bin/env bash
# make_font.sh - rebuild ComicRelief-Kit.ttf, quizkit's bundled stand-in for
# "Comic Sans MS".
#
# What it does: fetches the npm package @fontsource/comic-relief, pinned to
# version 5.3.0 (Comic Relief 1.200, SIL Open Font License 1.1), with
# `npm pack` into a temp dir, extracts it, and merges its latin and cyrillic
# subsets (weight 400, normal style) into one TrueType font (glyf outlines)
# with fontTools (Merger, then a subset pass over all code points to drop
# glyphs that nothing reaches any more). The names are set to family
# "Comic Relief", style "Regular". Writes ComicRelief-Kit.ttf and OFL.txt
# (the package's LICENSE file) next to this script.
#
# Needs: npm, tar, /usr/bin/python3 with fontTools (Debian: python3-fonttools).
# Uses the .woff2 files (which keep the TrueType hinting) when brotli is
# importable (Debian: python3-brotli), otherwise the .woff (zlib) files.
set -euo pipefail

PKG="@fontsource/comic-relief"
VERSION="5.3.0"
PY=/usr/bin/python3

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="$HERE/ComicRelief-Kit.ttf"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cd "$WORK"
npm pack --silent "$PKG@$VERSION" >/dev/null
tar -xzf ./*.tgz
FILES="$WORK/package/files"

"$PY" - "$FILES" "$WORK/merged.ttf" <<'PYEOF'
import os
import sys

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

files, out = sys.argv[1], sys.argv[2]

try:
    import brotli  # noqa: F401  (needed by fontTools to read woff2)
    ext = "woff2"
except ImportError:
    ext = "woff"
srcs = [os.path.join(files, f"comic-relief-{s}-400-normal.{ext}")
        for s in ("latin", "cyrillic")]
print(f"merging {', '.join(os.path.basename(s) for s in srcs)}")

font = Merger().merge(srcs)
font.flavor = None  # plain sfnt (.ttf), not woff/woff2

# The cyrillic subset repeats a few glyphs of the latin one (.notdef, space,
# '!', ...); after the merge those copies are unreachable. A subset pass
# over every mapped code point (plus GSUB closure and composite components)
# drops them and keeps everything else: hinting, all names, all features.
opts = subset.Options()
opts.unicodes = ["*"]
opts.layout_features = ["*"]
opts.name_IDs = ["*"]
opts.name_languages = ["*"]
opts.name_legacy = True
opts.glyph_names = True
opts.notdef_glyph = True
opts.notdef_outline = True
opts.recommended_glyphs = True
opts.hinting = True
opts.legacy_kern = True
opts.drop_tables = []
sub = subset.Subsetter(options=opts)
sub.populate(unicodes=font.getBestCmap().keys())
sub.subset(font)

# Family / style names (the merge takes them from the first font; set them
# anyway so the result never depends on that).
name = font["name"]
for nid, text in ((1, "Comic Relief"), (2, "Regular"),
                  (4, "Comic Relief Regular"), (6, "ComicRelief-Regular")):
    name.setName(text, nid, 3, 1, 0x409)
    if name.getName(nid, 1, 0, 0) is not None:
        name.setName(text, nid, 1, 0, 0)
for nid in (16, 17):  # typographic names would only repeat 1/2
    name.removeNames(nameID=nid)

# The merge stamps head.created/modified with the current time: take them
# from the source font instead, so that reruns give identical bytes.
src_head = TTFont(srcs[0])["head"]
font["head"].created = src_head.created
font["head"].modified = src_head.modified
font.recalcTimestamp = False
font.save(out)

check = TTFont(out)
cmap = check.getBestCmap()
need = list(range(0x20, 0x7F)) + list(range(0x410, 0x450)) + [0x401, 0x451]
missing = [f"U+{c:04X}" for c in need if c not in cmap]
assert "glyf" in check and check.sfntVersion == "\x00\x01\x00\x00", "not TrueType"
assert check["name"].getDebugName(1) == "Comic Relief"
assert not missing, f"missing glyphs: {missing}"
print(f"ok: {check['maxp'].numGlyphs} glyphs, {len(cmap)} code points")
PYEOF

cp "$WORK/merged.ttf" "$OUT"
cp "$WORK/package/LICENSE" "$HERE/OFL.txt"
echo "wrote $OUT ($(stat -c %s "$OUT") bytes) and $HERE/OFL.txt"
