#!/usr/bin/env python3
"""Write the kit's seven program icons as SVG: quizkit-<program>.svg.

Every icon is the kit's picture in small: a golden question mark on a purple stage in a gold
frame with light bulbs. A round orange badge in the lower right corner, in the orange of the
windows, tells the programs apart:

  finale    a star (the final game)
  big       a steaming bowl (the food-table build)
  triple    three dots
  double    two dots
  wrong     an arrow turning back (the reverse game)
  reckoner  a plus and an equals sign (the calculator)
  round     answer places in two columns (the main rounds' board)

Only shapes, no text, so the rendering needs no font. The output is deterministic.

Usage:  python3 make_icons.py [output-folder]   (default: the folder of this script)
"""

import math
import os
import sys

GOLD = "#ffd23f"
GOLD_DARK = "#9a5b00"
ORANGE = "#ff8000"
BLUE = "#0000ff"
WHITE = "#ffffff"


def star_points(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / points
        corners.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return " ".join(corners)


def bulbs():
    """Small lights along the gold frame, as on the kit's picture."""
    spots = []
    for i in range(6):
        t = 44 + i * 33.6
        for x, y in ((t, 14), (t, 242), (14, t), (242, t)):
            spots.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="4.5" fill="#fff7c0"/>')
    return "\n  ".join(spots)


def rays():
    """A sunburst behind the question mark."""
    wedges = []
    for i in range(12):
        a = i * math.pi / 6
        b = a + math.pi / 14
        x1, y1 = 128 + 170 * math.cos(a), 128 + 170 * math.sin(a)
        x2, y2 = 128 + 170 * math.cos(b), 128 + 170 * math.sin(b)
        wedges.append(f"M128,128 L{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f} Z")
    return " ".join(wedges)


BASE = f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>{{title}}</title>
  <defs>
    <radialGradient id="stage" cx="50%" cy="45%" r="65%">
      <stop offset="0" stop-color="#8b45d6"/>
      <stop offset="1" stop-color="#2e0f66"/>
    </radialGradient>
    <clipPath id="inside"><rect x="24" y="24" width="208" height="208" rx="30"/></clipPath>
  </defs>
  <rect x="4" y="4" width="248" height="248" rx="44" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="6"/>
  {bulbs()}
  <rect x="24" y="24" width="208" height="208" rx="30" fill="url(#stage)"/>
  <path clip-path="url(#inside)" d="{rays()}" fill="#ffffff" fill-opacity="0.10"/>
  <ellipse cx="128" cy="214" rx="86" ry="20" fill="#d058e0" fill-opacity="0.55" clip-path="url(#inside)"/>
  <g fill="none" stroke-linecap="round" stroke-linejoin="round">
    <path d="M84,90 C84,48 164,44 164,90 C164,120 120,118 120,152" stroke="{GOLD_DARK}" stroke-width="40"/>
    <path d="M84,90 C84,48 164,44 164,90 C164,120 120,118 120,152" stroke="{GOLD}" stroke-width="26"/>
    <path d="M92,80 C98,60 140,56 152,78" stroke="#fff3b0" stroke-width="7"/>
  </g>
  <circle cx="120" cy="194" r="19" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="7"/>
  <circle cx="188" cy="188" r="58" fill="{ORANGE}" stroke="{WHITE}" stroke-width="9"/>
  {{mark}}
</svg>
"""

MARKS = {
    "finale": ("Большая игра",
               f'<polygon points="{star_points(188, 191, 40, 17)}" fill="{WHITE}"/>'),
    "big": ("Большая игра: еда и напитки",
            f'<path d="M152,180 H224 C224,206 206,222 188,222 C170,222 152,206 152,180 Z" '
            f'fill="{WHITE}"/>\n  <g fill="none" stroke="{WHITE}" stroke-width="6" '
            f'stroke-linecap="round"><path d="M172,168 C164,160 180,154 172,144"/>'
            f'<path d="M190,168 C182,160 198,154 190,144"/>'
            f'<path d="M208,168 C200,160 216,154 208,144"/></g>'),
    "triple": ("Тройная игра",
               "".join(f'<circle cx="{x}" cy="{y}" r="14" fill="{WHITE}"/>'
                       for x, y in ((188, 162), (164, 206), (212, 206)))),
    "double": ("Двойная игра",
               "".join(f'<circle cx="{x}" cy="188" r="16" fill="{WHITE}"/>' for x in (164, 212))),
    "wrong": ("Игра наоборот",
              f'<path d="M214,200 A28,28 0 1 1 204,164" fill="none" stroke="{WHITE}" '
              f'stroke-width="12" stroke-linecap="round"/>\n  '
              f'<polygon points="190,146 222,154 200,178" fill="{WHITE}"/>'),
    "reckoner": ("Калькулятор",
                 f'<g stroke="{WHITE}" stroke-width="12" stroke-linecap="round">'
                 f'<path d="M166,172 H210 M188,150 V194"/>'
                 f'<path d="M172,212 H204" stroke-width="8"/><path d="M172,226 H204" '
                 f'stroke-width="8"/></g>'),
    "round": ("Табло раунда",
              "".join(f'<rect x="{x}" y="{y}" width="30" height="16" rx="4" fill="{WHITE}"/>'
                      for x in (154, 192) for y in (160, 180, 200))),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for program, (title, mark) in MARKS.items():
        path = os.path.join(folder, f"quizkit-{program}.svg")
        with open(path, "w", encoding="utf-8", newline="\n") as svg:
            svg.write(BASE.format(title=title, mark=mark))


if __name__ == "__main__":
    main()
