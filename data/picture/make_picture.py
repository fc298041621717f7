#!/usr/bin/env python3
"""Generate quiz.gif: the quiz kit's animated picture.

A 360x180 GIF89a with two frames that loop forever:

  * frame 1 (2 s): a big golden question mark on a purple stage with a
    sunburst, two coloured spotlights, twinkling stars and a gold frame with
    chaser light bulbs;
  * frame 2 (1 s): the spotlight colours are swapped, the sunburst rays and
    the bulbs alternate, other stars light up.

The corners outside the rounded frame are transparent in both frames.

Pure Python 3 standard library only: the picture is drawn with signed
distance functions (anti-aliased), quantised with a median-cut palette of at
most 255 colours (+1 transparent entry) and written with a self-made GIF
LZW encoder.  The output is deterministic: the same bytes on every run.

Usage:  python3 make_picture.py [output.gif]
        (default output: quiz.gif next to this script)
"""

import math
import os
import struct
import sys

W, H = 360, 180
TRANSPARENT = 0          # palette index reserved for transparency
DELAYS = (200, 100)      # centiseconds: frame 1 = 2 s, frame 2 = 1 s


# ---------------------------------------------------------------------------
# small maths helpers
# ---------------------------------------------------------------------------

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t,
            a[1] + (b[1] - a[1]) * t,
            a[2] + (b[2] - a[2]) * t)


def cov(d):
    """Pixel coverage for a signed distance (negative = inside)."""
    return clamp(0.5 - d)


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_round_box(px, py, cx, cy, hx, hy, r):
    qx = abs(px - cx) - hx + r
    qy = abs(py - cy) - hy + r
    return (math.hypot(max(qx, 0.0), max(qy, 0.0))
            + min(max(qx, qy), 0.0) - r)


_K1X, _K1Y = 0.809016994375, -0.587785252292


def sd_star5(px, py, cx, cy, r, rf, rot):
    """Five-pointed star (point up), radius r, inner ratio rf, rotation rot."""
    x, y = px - cx, -(py - cy)            # y up
    c, s = math.cos(rot), math.sin(rot)
    x, y = c * x - s * y, s * x + c * y
    x = abs(x)
    k = max(_K1X * x + _K1Y * y, 0.0)
    x -= 2.0 * k * _K1X
    y -= 2.0 * k * _K1Y
    k = max(-_K1X * x + _K1Y * y, 0.0)
    x -= 2.0 * k * -_K1X
    y -= 2.0 * k * _K1Y
    x = abs(x)
    y -= r
    bax, bay = rf * -_K1Y, rf * _K1X - 1.0
    h = clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0, r)
    dx, dy = x - bax * h, y - bay * h
    sign = 1.0 if (y * bax - x * bay) > 0 else -1.0
    return math.hypot(dx, dy) * sign


# ---------------------------------------------------------------------------
# the canvas
# ---------------------------------------------------------------------------

class Canvas:
    def __init__(self):
        self.px = [(0.0, 0.0, 0.0)] * (W * H)

    def blend(self, x, y, col, a):
        if a <= 0.0:
            return
        i = y * W + x
        if a >= 1.0:
            self.px[i] = col
        else:
            self.px[i] = mix(self.px[i], col, a)

    def add(self, x, y, col, k):
        if k <= 0.0:
            return
        i = y * W + x
        r, g, b = self.px[i]
        self.px[i] = (r + col[0] * k, g + col[1] * k, b + col[2] * k)


def bbox(x0, y0, x1, y1):
    """Integer pixel ranges clipped to the canvas."""
    xs = range(max(0, int(math.floor(x0))), min(W, int(math.ceil(x1)) + 1))
    ys = range(max(0, int(math.floor(y0))), min(H, int(math.ceil(y1)) + 1))
    return xs, ys


# ---------------------------------------------------------------------------
# scene parts
# ---------------------------------------------------------------------------

YELLOW = (255, 214, 70)
PINK = (255, 80, 190)
CYAN = (70, 215, 255)
WHITE = (255, 255, 235)
OUTLINE = (40, 8, 72)

CX, CY = 180.0, 90.0      # centre of the canvas


def draw_background(cv, frame):
    inner = (120, 40, 190)
    outer = (22, 6, 58)
    phase = 0.0 if frame == 0 else math.pi    # swap light / dark rays
    rays = 18
    for y in range(H):
        py = y + 0.5
        for x in range(W):
            px = x + 0.5
            dx, dy = px - CX, (py - 80.0) * 1.6
            r = math.hypot(dx, dy)
            t = clamp(r / 230.0)
            base = mix(inner, outer, t ** 0.8)
            ang = math.atan2(dy, dx)
            s = 0.5 + 0.5 * math.cos(rays * ang + phase)
            s = smoothstep(0.35, 0.65, s)
            k = 1.0 + 0.22 * s * smoothstep(10.0, 70.0, r)
            cv.px[y * W + x] = (base[0] * k, base[1] * k, base[2] * k)


def draw_floor(cv, frame):
    # two stacked elliptic stage platforms
    for (ecx, ecy, rx, ry, top, bottom, rim) in (
            (180.0, 205.0, 205.0, 58.0, (170, 40, 160), (70, 8, 80),
             (255, 140, 230)),
            (180.0, 199.0, 118.0, 36.0, (230, 90, 200), (120, 20, 120),
             (255, 200, 245))):
        xs, ys = bbox(ecx - rx - 2, ecy - ry - 2, ecx + rx + 2, ecy + ry + 2)
        for y in ys:
            py = y + 0.5
            for x in xs:
                px = x + 0.5
                nx, ny = (px - ecx) / rx, (py - ecy) / ry
                q = math.hypot(nx, ny)
                d = (q - 1.0) * ry          # approx. distance in pixels
                a = cov(d)
                if a <= 0.0:
                    continue
                col = mix(top, bottom, clamp((py - (ecy - ry)) / (ry * 0.9)))
                cv.blend(x, y, col, a)
                # bright rim along the top edge
                rim_a = cov(abs(d + 1.5) - 1.2) * clamp(-ny * 1.4)
                cv.blend(x, y, rim, rim_a * 0.9)


def beam_colours(frame):
    return (YELLOW, CYAN) if frame == 0 else (CYAN, YELLOW)


def draw_beams(cv, frame):
    left, right = beam_colours(frame)
    beams = (((30.0, -30.0), (168.0, 168.0), left),
             ((330.0, -30.0), (192.0, 168.0), right))
    half = math.radians(12.5)
    for (sx, sy), (tx, ty), col in beams:
        ax, ay = tx - sx, ty - sy
        alen = math.hypot(ax, ay)
        ax, ay = ax / alen, ay / alen
        for y in range(H):
            py = y + 0.5
            for x in range(W):
                px = x + 0.5
                vx, vy = px - sx, py - sy
                vl = math.hypot(vx, vy)
                along = (vx * ax + vy * ay)
                if along <= 0.0:
                    continue
                ang = math.acos(clamp(along / vl, -1.0, 1.0))
                if ang >= half:
                    continue
                k = smoothstep(half, half * 0.55, ang)
                k *= 0.5 + 0.5 * clamp(along / alen)
                cv.add(x, y, col, k * 0.30)
        # light pool on the stage floor
        pcx, pcy, prx, pry = tx, 162.0, 62.0, 13.0
        xs, ys = bbox(pcx - prx, pcy - pry, pcx + prx, pcy + pry)
        for y in ys:
            for x in xs:
                q = math.hypot((x + 0.5 - pcx) / prx, (y + 0.5 - pcy) / pry)
                cv.add(x, y, col, (1.0 - smoothstep(0.3, 1.0, q)) * 0.45)


def draw_glow(cv, cx, cy, radius, col, strength):
    xs, ys = bbox(cx - radius, cy - radius, cx + radius, cy + radius)
    for y in ys:
        for x in xs:
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius
            if r < 1.0:
                cv.add(x, y, col, (1.0 - r) ** 2 * strength)


# stars: x, y, radius, rotation (deg), colour, frame in which it is lit
STARS = (
    (50, 48, 15, 8, YELLOW, 0),
    (305, 44, 14, -10, PINK, 1),
    (92, 112, 10, -14, CYAN, 1),
    (272, 112, 12, 12, YELLOW, 0),
    (122, 30, 8, 20, WHITE, 0),
    (244, 27, 9, -6, YELLOW, 1),
    (40, 122, 8, 0, PINK, 0),
    (322, 124, 9, 18, CYAN, 1),
    (252, 74, 6, 0, WHITE, 0),
    (110, 72, 7, -20, YELLOW, 1),
    (82, 28, 6, 10, CYAN, 1),
    (286, 80, 7, -12, PINK, 0),
)

# four-pointed sparkles: x, y, size, frame in which it is lit
SPARKLES = (
    (142, 44, 11, 1), (226, 122, 10, 1), (140, 120, 9, 0), (230, 40, 12, 0),
    (70, 82, 8, 0), (300, 96, 9, 1), (160, 22, 7, 0), (205, 152, 7, 1),
)


def draw_star(cv, sx, sy, r, rot, col, lit):
    if not lit:
        r *= 0.55
    rot = math.radians(rot)
    out_w = 2.0 if lit else 1.4
    if lit:
        draw_glow(cv, sx, sy, r * 2.2, col, 0.55)
    dark = (col[0] * 0.55, col[1] * 0.45, col[2] * 0.55)
    face = col if lit else mix(col, (70, 30, 110), 0.55)
    light = mix(col, (255, 255, 255), 0.65)
    xs, ys = bbox(sx - r - 4, sy - r - 4, sx + r + 4, sy + r + 4)
    for y in ys:
        py = y + 0.5
        for x in xs:
            px = x + 0.5
            d = sd_star5(px, py, sx, sy, r, 0.45, rot)
            if d > out_w + 1.0:
                continue
            cv.blend(x, y, OUTLINE, cov(d - out_w))
            cv.blend(x, y, face, cov(d))
            if lit:
                # upper-left highlight, lower-right shade
                cv.blend(x, y, light, cov(d) * (1.0 - cov(
                    sd_star5(px - 1.6, py - 1.6, sx, sy, r, 0.45, rot))) * 0.8)
                cv.blend(x, y, dark, cov(d) * (1.0 - cov(
                    sd_star5(px + 1.6, py + 1.6, sx, sy, r, 0.45, rot))) * 0.6)


def draw_sparkle(cv, sx, sy, size, lit):
    if not lit:
        size *= 0.45
    strength = 1.0 if lit else 0.45
    xs, ys = bbox(sx - size, sy - size, sx + size, sy + size)
    for y in ys:
        for x in xs:
            dx, dy = abs(x + 0.5 - sx), abs(y + 0.5 - sy)
            # two crossed thin diamonds plus a soft core
            a = max(0.0, 1.0 - dx / size) * max(0.0, 1.0 - dy / 1.6)
            b = max(0.0, 1.0 - dy / size) * max(0.0, 1.0 - dx / 1.6)
            c = max(0.0, 1.0 - math.hypot(dx, dy) / (size * 0.45)) ** 2
            k = min(1.0, max(a, b) + c) * strength
            cv.add(x, y, (255, 255, 230), k)


# --- the big question mark -------------------------------------------------

QM_ROT = math.radians(-8.0)           # a slight cheeky tilt
QM_PIVOT = (180.0, 88.0)
QC_X, QC_Y = 180.0, 63.0             # centre of the hook
Q_RM, Q_TH = 27.0, 19.0              # hook mid radius and stroke width
_CUT = math.radians(22.0)
_NX, _NY = math.sin(_CUT), math.cos(_CUT)
_CAP_X = QC_X - Q_RM * math.cos(_CUT)
_CAP_Y = QC_Y + Q_RM * math.sin(_CUT)


def sd_question(px, py):
    # undo the tilt
    c, s = math.cos(QM_ROT), math.sin(QM_ROT)
    dx, dy = px - QM_PIVOT[0], py - QM_PIVOT[1]
    x = c * dx + s * dy + QM_PIVOT[0]
    y = -s * dx + c * dy + QM_PIVOT[1]
    # hook: a ring without its lower-left part, rounded end cap
    ring = abs(math.hypot(x - QC_X, y - QC_Y) - Q_RM) - Q_TH / 2
    keep = min(QC_X - x, _NX * (x - QC_X) + _NY * (y - QC_Y))
    hook = max(ring, keep)
    cap = sd_circle(x, y, _CAP_X, _CAP_Y, Q_TH / 2)
    # stem and dot
    # (its top is cut by the hole of the ring so it joins the hook cleanly)
    stem = sd_round_box(x, y, QC_X, QC_Y + Q_RM + 8.0, Q_TH / 2, 20.0, 4.0)
    stem = max(stem, Q_RM - Q_TH / 2 - math.hypot(x - QC_X, y - QC_Y))
    dot = sd_circle(x, y, QC_X, 138.0, 11.5)
    return min(hook, cap, stem, dot)


def draw_question(cv, frame):
    top, bottom = (255, 246, 140), (255, 140, 0)
    light = (255, 255, 235)
    shade = (205, 80, 0)
    xs, ys = bbox(118, 10, 250, 166)
    for y in ys:
        py = y + 0.5
        for x in xs:
            px = x + 0.5
            # drop shadow
            ds = sd_question(px - 6.0, py - 6.0)
            if ds < 6.0:
                cv.blend(x, y, (10, 0, 25), cov(ds - 4.5) * 0.55)
            d = sd_question(px, py)
            if d > 6.0:
                continue
            cv.blend(x, y, OUTLINE, cov(d - 4.5))
            a = cov(d)
            if a <= 0.0:
                continue
            t = clamp((py - 22.0) / 130.0)
            cv.blend(x, y, mix(top, bottom, t), a)
            hl = a * (1.0 - cov(sd_question(px - 3.0, py - 3.0)))
            cv.blend(x, y, light, hl * 0.9)
            sh = a * (1.0 - cov(sd_question(px + 3.0, py + 3.0)))
            cv.blend(x, y, shade, sh * 0.7)


# --- gold frame with chaser bulbs ------------------------------------------

FRAME_R = 24.0        # corner radius of the whole picture
BAND = 12.0           # width of the gold band
N_BULBS = 50          # even, so the on/off pattern alternates all around


def frame_sd(px, py):
    return sd_round_box(px, py, CX, CY, W / 2.0, H / 2.0, FRAME_R)


def bulb_positions():
    inset = BAND / 2.0
    hx, hy = W / 2.0 - inset, H / 2.0 - inset
    r = FRAME_R - inset
    sx, sy = hx - r, hy - r              # straight half lengths
    quarter = math.pi / 2.0 * r
    segs = []                            # (length, point function)
    # start at top centre, run clockwise
    segs.append((sx, lambda t: (CX + t, CY - hy)))
    segs.append((quarter, lambda t: (CX + sx + r * math.sin(t / r),
                                     CY - sy - r * math.cos(t / r))))
    segs.append((2 * sy, lambda t: (CX + hx, CY - sy + t)))
    segs.append((quarter, lambda t: (CX + sx + r * math.cos(t / r),
                                     CY + sy + r * math.sin(t / r))))
    segs.append((2 * sx, lambda t: (CX + sx - t, CY + hy)))
    segs.append((quarter, lambda t: (CX - sx - r * math.sin(t / r),
                                     CY + sy + r * math.cos(t / r))))
    segs.append((2 * sy, lambda t: (CX - hx, CY + sy - t)))
    segs.append((quarter, lambda t: (CX - sx - r * math.cos(t / r),
                                     CY - sy - r * math.sin(t / r))))
    segs.append((sx, lambda t: (CX - sx + t, CY - hy)))
    total = sum(s[0] for s in segs)
    out = []
    for i in range(N_BULBS):
        s = (i + 0.5) * total / N_BULBS
        for length, fn in segs:
            if s <= length:
                out.append(fn(s))
                break
            s -= length
    return out


def draw_frame(cv, frame):
    dark = (120, 62, 6)
    mid = (232, 160, 30)
    bright = (255, 232, 120)
    for y in range(H):
        py = y + 0.5
        for x in range(W):
            px = x + 0.5
            d = frame_sd(px, py)
            if d < -BAND - 3.0 or d > 0.0:
                continue
            # dark line at the inner edge of the band
            cv.blend(x, y, OUTLINE, cov(abs(d + BAND) - 1.3))
            a = cov(-(d + BAND))         # inside the band
            if a <= 0.0:
                continue
            t = -d / BAND                # 0 = outer edge, 1 = inner edge
            if t < 0.35:
                col = mix(dark, bright, smoothstep(0.0, 0.35, t))
            else:
                col = mix(bright, mid, smoothstep(0.35, 0.8, t))
                col = mix(col, dark, smoothstep(0.8, 1.0, t))
            cv.blend(x, y, col, a)
    for i, (bx, by) in enumerate(bulb_positions()):
        lit = (i % 2) == frame
        if lit:
            draw_glow(cv, bx, by, 9.0, (255, 220, 90), 0.9)
        core = (255, 252, 215) if lit else (125, 62, 18)
        ring = (255, 190, 40) if lit else (70, 30, 8)
        xs, ys = bbox(bx - 5, by - 5, bx + 5, by + 5)
        for y in ys:
            py = y + 0.5
            for x in xs:
                px = x + 0.5
                d = sd_circle(px, py, bx, by, 3.6)
                cv.blend(x, y, ring, cov(d))
                cv.blend(x, y, core, cov(d + 1.1))
                if not lit:   # tiny glass reflex
                    cv.blend(x, y, (200, 140, 80),
                             cov(sd_circle(px, py, bx - 1.0, by - 1.0, 0.9)))


def render(frame):
    cv = Canvas()
    draw_background(cv, frame)
    draw_beams(cv, frame)
    draw_floor(cv, frame)
    # beams also light the stage a little
    for (tx, col) in zip((168.0, 192.0), beam_colours(frame)):
        draw_glow(cv, tx, 166.0, 40.0, col, 0.25)
    for sx, sy, r, rot, col, when in STARS:
        draw_star(cv, sx, sy, r, rot, col, when == frame)
    draw_glow(cv, 180.0, 88.0, 80.0, (255, 230, 150), 0.30 if frame == 0
              else 0.45)
    draw_question(cv, frame)
    for sx, sy, size, when in SPARKLES:
        draw_sparkle(cv, sx, sy, size, when == frame)
    draw_frame(cv, frame)
    # final colours as 8-bit tuples; None marks a transparent pixel
    out = []
    for y in range(H):
        for x in range(W):
            if frame_sd(x + 0.5, y + 0.5) > 0.0:
                out.append(None)
            else:
                r, g, b = cv.px[y * W + x]
                out.append((int(clamp(r, 0, 255) + 0.5),
                            int(clamp(g, 0, 255) + 0.5),
                            int(clamp(b, 0, 255) + 0.5)))
    return out


# ---------------------------------------------------------------------------
# colour quantisation (median cut, variance driven)
# ---------------------------------------------------------------------------

def _box_stats(box):
    n = 0
    s = [0, 0, 0]
    s2 = [0, 0, 0]
    for c, k in box:
        n += k
        for ch in range(3):
            s[ch] += c[ch] * k
            s2[ch] += c[ch] * c[ch] * k
    var = [s2[ch] - s[ch] * s[ch] / n for ch in range(3)]
    mean = tuple(int(s[ch] / n + 0.5) for ch in range(3))
    return n, var, mean


def quantise(hist, max_colours):
    """hist: {colour: count}.  Returns a palette of <= max_colours."""
    colours = sorted(hist)
    if len(colours) <= max_colours:
        return colours
    boxes = [[(c, hist[c]) for c in colours]]
    stats = [_box_stats(boxes[0])]
    while len(boxes) < max_colours:
        best, best_err = -1, 0.0
        for i, (n, var, _) in enumerate(stats):
            if len(boxes[i]) > 1 and max(var) > best_err:
                best, best_err = i, max(var)
        if best < 0:
            break
        box = boxes[best]
        var = stats[best][1]
        ch = var.index(max(var))
        box.sort(key=lambda e: (e[0][ch], e[0]))
        total = stats[best][0]
        acc, cut = 0, 1
        for j, (c, k) in enumerate(box):
            acc += k
            if acc * 2 >= total:
                cut = j + 1
                break
        cut = min(max(cut, 1), len(box) - 1)
        a, b = box[:cut], box[cut:]
        boxes[best] = a
        stats[best] = _box_stats(a)
        boxes.append(b)
        stats.append(_box_stats(b))
    palette = [st[2] for st in stats]
    # a few k-means (Lloyd) passes to settle the palette on the histogram
    for _ in range(4):
        near = Nearest(palette)
        sums = [[0, 0, 0, 0] for _ in palette]
        for c in colours:
            k = hist[c]
            acc = sums[near(c)]
            acc[0] += c[0] * k
            acc[1] += c[1] * k
            acc[2] += c[2] * k
            acc[3] += k
        palette = [(int(a[0] / a[3] + 0.5), int(a[1] / a[3] + 0.5),
                    int(a[2] / a[3] + 0.5)) if a[3] else palette[i]
                   for i, a in enumerate(sums)]
    return palette


class Nearest:
    """Nearest palette colour, accelerated with a lazily filled RGB grid:
    each 16x16x16 cell keeps only the palette entries that can be the
    nearest for some colour inside the cell."""

    CELL = 16
    WEIGHTS = (3, 4, 2)         # rough perceptual weights for R, G, B

    def __init__(self, palette):
        self.pal = palette
        self.cells = {}
        self.cache = {}

    def _candidates(self, key):
        lo = [k * self.CELL for k in key]
        hi = [v + self.CELL - 1 for v in lo]
        dmin, dmax = [], []
        for p in self.pal:
            a = b = 0
            for ch in range(3):
                v, wt = p[ch], self.WEIGHTS[ch]
                if v < lo[ch]:
                    near = lo[ch] - v
                elif v > hi[ch]:
                    near = v - hi[ch]
                else:
                    near = 0
                far = max(abs(v - lo[ch]), abs(v - hi[ch]))
                a += near * near * wt
                b += far * far * wt
            dmin.append(a)
            dmax.append(b)
        bound = min(dmax)
        return [i for i, a in enumerate(dmin) if a <= bound]

    def __call__(self, c):
        hit = self.cache.get(c)
        if hit is not None:
            return hit
        key = (c[0] // self.CELL, c[1] // self.CELL, c[2] // self.CELL)
        cand = self.cells.get(key)
        if cand is None:
            cand = self.cells[key] = self._candidates(key)
        best, best_d = 0, None
        for i in cand:
            p = self.pal[i]
            d = ((p[0] - c[0]) ** 2 * 3 + (p[1] - c[1]) ** 2 * 4
                 + (p[2] - c[2]) ** 2 * 2)
            if best_d is None or d < best_d:
                best, best_d = i, d
        self.cache[c] = best
        return best


# 4x4 Bayer matrix for a gentle ordered dither (breaks up gradient bands)
BAYER = (0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5)
DITHER = 6.0     # amplitude in 8-bit steps


def to_indices(frame, palette, near):
    out = bytearray()
    for i, c in enumerate(frame):
        if c is None:
            out.append(TRANSPARENT)
            continue
        x, y = i % W, i // W
        o = (BAYER[(y & 3) * 4 + (x & 3)] + 0.5) / 16.0 - 0.5
        o = int(round(o * DITHER))
        d = (min(255, max(0, c[0] + o)), min(255, max(0, c[1] + o)),
             min(255, max(0, c[2] + o)))
        out.append(near(d) + 1)
    return bytes(out)


# ---------------------------------------------------------------------------
# GIF writer
# ---------------------------------------------------------------------------

def lzw_encode(indices, min_code_size=8):
    """GIF flavoured LZW: LSB-first bit packing, variable code size 9..12,
    clear code at start and whenever the 4096 entry table is full."""
    clear = 1 << min_code_size
    eoi = clear + 1
    out = bytearray()
    acc = 0
    nbits = 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    code_size = min_code_size + 1
    next_code = eoi + 1
    table = {}
    emit(clear, code_size)
    prefix = indices[0]
    for b in indices[1:]:
        key = (prefix << 8) | b
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, code_size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            # the decoder is one entry behind: it widens its codes once its
            # own table reaches 2**code_size, i.e. when ours passes it
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear, code_size)
            table = {}
            code_size = min_code_size + 1
            next_code = eoi + 1
        prefix = b
    emit(prefix, code_size)
    if next_code == (1 << code_size) and code_size < 12:
        code_size += 1           # the decoder widens after the last code
    emit(eoi, code_size)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)                 # block terminator
    return bytes(out)


def write_gif(path, frames_idx, palette, delays):
    assert len(palette) <= 256
    pal = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    gif = bytearray(b"GIF89a")
    # logical screen: global colour table, 8 bit colour resolution, 256 entries
    gif += struct.pack("<HHBBB", W, H, 0xF7, TRANSPARENT, 0)
    for r, g, b in pal:
        gif += bytes((r, g, b))
    # NETSCAPE2.0 application extension: loop forever (count 0)
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"
    for idx, delay in zip(frames_idx, delays):
        # graphic control extension: disposal 2 (restore to background),
        # no user input, transparency flag set
        packed = (2 << 2) | 0x01
        gif += b"\x21\xF9\x04" + struct.pack("<BHB", packed, delay,
                                             TRANSPARENT) + b"\x00"
        # image descriptor: full canvas, no local table, not interlaced
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        gif += b"\x08" + sub_blocks(lzw_encode(idx, 8))
    gif += b"\x3B"
    with open(path, "wb") as f:
        f.write(gif)
    return len(gif)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[1] if len(argv) > 1 else os.path.join(here, "quiz.gif")
    frames = [render(0), render(1)]
    hist = {}
    for fr in frames:
        for c in fr:
            if c is not None:
                hist[c] = hist.get(c, 0) + 1
    colours = quantise(hist, 255)
    near = Nearest(colours)
    palette = [(0, 0, 0)] + list(colours)          # index 0 = transparent
    frames_idx = [to_indices(fr, colours, near) for fr in frames]
    size = write_gif(path, frames_idx, palette, DELAYS)
    print("wrote %s: %dx%d, %d frames, %d colours, %d bytes"
          % (path, W, H, len(frames), len(palette), size))


if __name__ == "__main__":
    main(sys.argv)
