#!/usr/bin/env python3
"""Writes the game panel elements' SVGs (run from anywhere; they land beside this file).

The image sequences (the breaking heart, the filling star) are computed frame by frame,
so they are generated here rather than drawn by hand; the other pictures share their
filters and shapes with them.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from svgkit import NAVY, ease_out, heart_path, star_path, svg_document  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

LIFT = """<filter id="lift" x="-30%" y="-30%" width="160%" height="180%" color-interpolation-filters="sRGB">
      <feComponentTransfer in="SourceGraphic" result="darker">
        <feFuncR type="linear" slope="0.74"/><feFuncG type="linear" slope="0.74"/><feFuncB type="linear" slope="0.74"/>
      </feComponentTransfer>
      <feOffset in="darker" dy="5" result="edge"/>
      <feMerge><feMergeNode in="edge"/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>"""

SHADOW = """<filter id="shadow" x="-30%" y="-30%" width="160%" height="180%" color-interpolation-filters="sRGB">
      <feFlood flood-color="#1f3c7f" flood-opacity="0.25"/>
      <feComposite in2="SourceAlpha" operator="in"/>
      <feGaussianBlur stdDeviation="6"/>
    </filter>"""


def write(name, width, height, body, defs="", comment=""):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write(svg_document(width, height, body, defs, comment))


# ---- answer button: a dark translucent bar, white text sits on it --------------------------------
write("elements_answer_button.svg", 600, 92,
      '  <rect x="1.5" y="1.5" width="597" height="89" rx="20" fill="#0a1d3c" fill-opacity="0.30" '
      'stroke="#ffffff" stroke-opacity="0.55" stroke-width="3"/>\n',
      comment="Answer bar, 600 x 92; origin at the middle of its top edge. Drawn untinted: a navy veil with a light rim.")

# ---- glow over the solved answer ----------------------------------------------------------------
write("elements_glow.svg", 700, 150,
      '  <rect x="44" y="23" width="612" height="104" rx="28" fill="#ffd54f" filter="url(#halo)"/>\n'
      '  <rect x="50" y="29" width="600" height="92" rx="22" fill="#ffffff" filter="url(#halo)"/>\n'
      '  <rect x="50" y="29" width="600" height="92" rx="22" fill="#ffffff"/>\n'
      '  <rect x="51.5" y="30.5" width="597" height="89" rx="20.5" fill="none" stroke="#ffca27" stroke-width="3"/>\n',
      defs='<filter id="halo" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="12"/></filter>',
      comment="Glow of the solved answer: the answer bar lit up white with a warm halo. Origin (350, 29): the bar's top centre.")

# ---- lifeline button, its shadow and symbols -------------------------------------------------------
write("elements_lifeline_button.svg", 124, 124,
      '  <g filter="url(#lift)"><circle cx="62" cy="60" r="49" fill="#ffffff"/></g>\n',
      defs=LIFT,
      comment="Lifeline disc, white so the panel's button colour tints it; its own darker edge below. Origin (62, 60).")
write("elements_lifeline_shadow.svg", 124, 124,
      '  <circle cx="62" cy="70" r="49" fill="#000" filter="url(#shadow)"/>\n',
      defs=SHADOW, comment="Soft navy shadow of the lifeline disc, 10 units down. Origin (62, 60).")
write("elements_lifeline_remove_symbol.svg", 124, 124,
      '  <g fill="none" stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round">\n'
      '    <rect x="36" y="32" width="52" height="12" rx="6" stroke-width="6"/>\n'
      '    <rect x="36" y="76" width="52" height="12" rx="6" stroke-width="6"/>\n'
      '    <path d="M36,60 L50,60 M74,60 L88,60" stroke-width="6" stroke-opacity="0.5"/>\n'
      '    <path d="M54,52 L70,68 M70,52 L54,68" stroke-width="9"/>\n'
      '  </g>\n',
      comment="Remove a wrong answer: of three answers the middle one is crossed out. Origin (62, 60).")
write("elements_lifeline_watchad_symbol.svg", 124, 124,
      '  <g stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round">\n'
      '    <rect x="30" y="37" width="60" height="43" rx="9" fill="none" stroke-width="7"/>\n'
      '    <path d="M54,48 L68,58.5 L54,69 Z" fill="#ffffff" stroke-width="4"/>\n'
      '    <path d="M50,90 L70,90" stroke-width="6"/>\n'
      '  </g>\n'
      f'  <path d="{star_path(88, 38, 15, 0.48)}" fill="#ffca27" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>\n',
      comment="Watch a video: a screen with a play sign and a gold star for the reward. Origin (62, 60).")

# ---- next-level button -----------------------------------------------------------------------------
write("elements_next_button.svg", 600, 100,
      '  <g filter="url(#lift)"><rect x="0" y="0" width="600" height="94" rx="20" fill="#ffffff"/></g>\n',
      defs=LIFT.replace('height="180%"', 'height="140%"'),
      comment="Next-level button, white for the tint, with its darker edge. Origin (300, 0): the middle of its top edge.")
write("elements_next_shadow.svg", 640, 150,
      '  <rect x="20" y="35" width="600" height="94" rx="20" fill="#000" filter="url(#shadow)"/>\n',
      defs=SHADOW, comment="Shadow of the next-level button; drawn 5 units above the button it falls 10 units below it. Origin (320, 20).")
write("elements_next_symbol.svg", 64, 64,
      '  <circle cx="32" cy="32" r="27" fill="none" stroke="#ffffff" stroke-width="6"/>\n'
      '  <path d="M27,19 L40,32 L27,45" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n',
      comment="Next-level symbol: a chevron in a ring. Origin at its centre (32, 32).")

# ---- the star row's star: empty, then filling with a pop ------------------------------------------
STAR_FRAMES, STAR = 10, 120
frames = []
for k in range(STAR_FRAMES):
    cx = k * STAR + STAR / 2
    cy = STAR / 2
    g = [f'  <path d="{star_path(cx, cy + 3, 50, 0.5)}" fill="{NAVY}" fill-opacity="0.30" stroke="{NAVY}" stroke-opacity="0.30" stroke-width="8" stroke-linejoin="round"/>']
    if k > 0:
        t = k / (STAR_FRAMES - 1)
        # Grows from the centre past its size and settles back.
        r = 50 * (ease_out(min(1, t / 0.7)) * 1.14 - 0.14 * max(0, (t - 0.7) / 0.3))
        # A navy contour keeps the gold star apart from a yellow panel.
        g.append(f'  <path d="{star_path(cx, cy + 3 + 2, r, 0.5)}" fill="{NAVY}" fill-opacity="0.45" stroke="{NAVY}" stroke-opacity="0.45" stroke-width="14" stroke-linejoin="round"/>')
        g.append(f'  <path d="{star_path(cx, cy + 3 + 5, r, 0.5)}" fill="#d9961f" stroke="#d9961f" stroke-width="8" stroke-linejoin="round"/>')
        g.append(f'  <path d="{star_path(cx, cy + 3, r, 0.5)}" fill="#ffca27" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>')
        g.append(f'  <path d="{star_path(cx - r * 0.18, cy - r * 0.12, r * 0.34, 0.5)}" fill="#ffe58f"/>')
        if 0.3 < t < 1:
            s = 1 - t
            for a in (-60, 20, 150, 235):
                ax = cx + math.cos(math.radians(a)) * (44 + 18 * t)
                ay = cy + math.sin(math.radians(a)) * (44 + 18 * t)
                g.append(f'  <path d="{star_path(ax, ay, 11 * s + 3, 0.35, 4, 0)}" fill="#ffffff" fill-opacity="{0.4 + 0.6 * s:.2f}"/>')
    frames.append("\n".join(g))
write("elements_star.svg", STAR * STAR_FRAMES, STAR, "\n".join(frames) + "\n",
      comment=f"Star of the solved level's row, {STAR_FRAMES} frames of {STAR} x {STAR}: empty, then the gold star pops in with sparkles. Origin on the left edge (0, 60).")

# ---- lost life: a heart that cracks and falls apart --------------------------------------------------
LIFE_FRAMES, LIFE = 20, 160
frames = []
for k in range(LIFE_FRAMES):
    t = k / (LIFE_FRAMES - 1)
    cx, cy = k * LIFE + LIFE / 2, LIFE / 2 - 4
    s = 44
    crack = min(1, t / 0.35)
    split = max(0, (t - 0.35) / 0.65)
    opacity = 1 - max(0, (t - 0.7) / 0.3)
    gap = 16 * ease_out(split)
    drop = 34 * split * split
    turn = 16 * split
    heart = heart_path(cx, cy, s)
    # A zigzag from the top notch to the point splits the heart into two halves.
    zig = [(cx, cy - 0.5 * s), (cx - 8, cy - 0.1 * s), (cx + 7, cy + 0.25 * s), (cx - 4, cy + 0.6 * s), (cx, cy + 0.95 * s)]
    zpath = " L".join(f"{x:.2f},{y:.2f}" for x, y in zig)
    left_clip = f"M{cx - 80},{cy - 80} L{zpath} L{cx - 80},{cy + 80} Z"
    right_clip = f"M{cx + 80},{cy - 80} L{zpath} L{cx + 80},{cy + 80} Z"
    n = max(2, round(crack * (len(zig) - 1)) + 1)
    crack_line = " L".join(f"{x:.2f},{y:.2f}" for x, y in zig[:n])
    g = [f'  <g opacity="{opacity:.2f}">',
         f'    <clipPath id="l{k}"><path d="{left_clip}"/></clipPath><clipPath id="r{k}"><path d="{right_clip}"/></clipPath>']
    for side, clip, sign in (("l", f"l{k}", -1), ("r", f"r{k}", 1)):
        dx = sign * gap
        g.append(f'    <g transform="translate({dx:.2f},{drop:.2f}) rotate({sign * turn:.2f} {cx:.2f} {cy + s:.2f})">'
                 f'<g clip-path="url(#{clip})">'
                 f'<path d="{heart}" fill="#b4302c" transform="translate(0,5)"/>'
                 f'<path d="{heart}" fill="#e73834" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>'
                 f'<path d="M{cx - 0.62 * s:.2f},{cy - 0.42 * s:.2f} Q{cx - 0.5 * s:.2f},{cy - 0.72 * s:.2f} {cx - 0.2 * s:.2f},{cy - 0.66 * s:.2f}" '
                 f'fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round"/>'
                 '</g></g>')
    if split == 0:
        g.append(f'    <path d="M{crack_line}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    g.append("  </g>")
    frames.append("\n".join(g))
write("elements_loose_life.svg", LIFE * LIFE_FRAMES, LIFE, "\n".join(frames) + "\n",
      comment=f"Lost life, {LIFE_FRAMES} frames of {LIFE} x {LIFE}: a red heart cracks and its halves fall apart. Origin (80, 30).")

# ---- category pictures of the question area ----------------------------------------------------------
# White line-and-fill pictures at low opacity, in the panel's top-right corner, bleeding
# off its edges; the question text runs over them.
BCK_W, BCK_H = 340, 235
W = 'stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round"'
CATEGORY_ART = {
    "age": ("a birthday cake with three candles", f"""
    <rect x="140" y="120" width="170" height="90" rx="18" fill="#ffffff" fill-opacity="0.55"/>
    <path d="M140,150 Q161,170 182,150 Q203,170 224,150 Q245,170 266,150 Q287,170 310,150" fill="none" {W} stroke-width="10"/>
    <rect x="120" y="206" width="210" height="16" rx="8" fill="#ffffff"/>
    <g fill="#ffffff"><rect x="166" y="78" width="14" height="42" rx="6"/><rect x="218" y="70" width="14" height="50" rx="6"/><rect x="270" y="78" width="14" height="42" rx="6"/></g>
    <g fill="#ffffff"><path d="M173,48 Q186,64 173,72 Q160,64 173,48 Z"/><path d="M225,40 Q238,56 225,64 Q212,56 225,40 Z"/><path d="M277,48 Q290,64 277,72 Q264,64 277,48 Z"/></g>"""),
    "name": ("a name badge on a lanyard", f"""
    <path d="M200,-10 L236,64 M300,-10 L264,64" fill="none" {W} stroke-width="12"/>
    <rect x="150" y="60" width="200" height="150" rx="24" fill="#ffffff" fill-opacity="0.45" {W} stroke-width="10"/>
    <rect x="226" y="52" width="48" height="24" rx="8" fill="#ffffff"/>
    <circle cx="204" cy="122" r="24" fill="#ffffff"/>
    <path d="M170,178 Q204,142 238,178" fill="#ffffff"/>
    <path d="M256,112 L320,112 M256,140 L310,140 M256,168 L296,168" fill="none" {W} stroke-width="10"/>"""),
    "special": ("a big star among sparkles", f"""
    <path d="{star_path(236, 118, 92, 0.48)}" fill="#ffffff" fill-opacity="0.55" {W} stroke-width="12"/>
    <path d="{star_path(112, 60, 22, 0.35, 4, 0)}" fill="#ffffff"/>
    <path d="{star_path(132, 190, 16, 0.35, 4, 0)}" fill="#ffffff"/>
    <path d="{star_path(326, 214, 18, 0.35, 4, 0)}" fill="#ffffff"/>"""),
    "most": ("a trophy cup", f"""
    <path d="M170,40 L300,40 L300,96 Q300,160 235,168 Q170,160 170,96 Z" fill="#ffffff" fill-opacity="0.55" {W} stroke-width="10"/>
    <path d="M170,62 Q128,62 132,96 Q136,128 176,132 M300,62 Q342,62 338,96 Q334,128 294,132" fill="none" {W} stroke-width="10"/>
    <path d="M235,168 L235,196" {W} stroke-width="14"/>
    <rect x="180" y="192" width="110" height="30" rx="10" fill="#ffffff"/>
    <path d="{star_path(235, 98, 26, 0.5)}" fill="#ffffff"/>"""),
    "location": ("a map pin over a folded map", f"""
    <path d="M110,150 L170,128 L240,152 L310,128 L310,222 L240,246 L170,222 L110,244 Z" fill="#ffffff" fill-opacity="0.35" {W} stroke-width="8"/>
    <path d="M170,128 L170,222 M240,152 L240,246" fill="none" {W} stroke-width="6"/>
    <path d="M236,176 Q176,112 176,80 A60,60 0 0 1 296,80 Q296,112 236,176 Z" fill="#ffffff" fill-opacity="0.75" {W} stroke-width="8"/>
    <circle cx="236" cy="80" r="22" fill="none" {W} stroke-width="10"/>"""),
    "job": ("a briefcase", f"""
    <path d="M200,74 L200,54 Q200,40 214,40 L262,40 Q276,40 276,54 L276,74" fill="none" {W} stroke-width="12"/>
    <rect x="130" y="74" width="216" height="138" rx="22" fill="#ffffff" fill-opacity="0.5" {W} stroke-width="10"/>
    <path d="M130,132 Q238,168 346,132" fill="none" {W} stroke-width="10"/>
    <rect x="222" y="132" width="32" height="30" rx="8" fill="#ffffff"/>"""),
    "height": ("a measuring stick beside a figure", f"""
    <rect x="256" y="10" width="56" height="220" rx="12" fill="#ffffff" fill-opacity="0.45" {W} stroke-width="8"/>
    <path d="M256,40 L286,40 M256,70 L276,70 M256,100 L286,100 M256,130 L276,130 M256,160 L286,160 M256,190 L276,190" fill="none" {W} stroke-width="7"/>
    <circle cx="186" cy="58" r="24" fill="#ffffff"/>
    <path d="M156,100 Q186,88 216,100 L210,160 L200,226 M162,100 L170,160 L176,226" fill="#ffffff" fill-opacity="0.7" {W} stroke-width="12"/>
    <path d="M150,34 L230,34" fill="none" {W} stroke-width="6" stroke-dasharray="4 14"/>"""),
    "quote": ("a speech bubble with quotation marks", f"""
    <path d="M140,40 L320,40 Q344,40 344,64 L344,164 Q344,188 320,188 L210,188 L164,226 L172,188 L140,188 Q116,188 116,164 L116,64 Q116,40 140,40 Z" fill="#ffffff" fill-opacity="0.45" {W} stroke-width="10"/>
    <g fill="#ffffff"><path d="M170,148 Q168,96 206,84 L212,98 Q190,108 192,124 L206,124 L206,148 Z"/><path d="M232,148 Q230,96 268,84 L274,98 Q252,108 254,124 L268,124 L268,148 Z"/></g>"""),
    "movies": ("a clapperboard", f"""
    <rect x="136" y="98" width="196" height="120" rx="16" fill="#ffffff" fill-opacity="0.5" {W} stroke-width="10"/>
    <g transform="rotate(-14 136 98)"><rect x="136" y="52" width="196" height="38" rx="10" fill="#ffffff" fill-opacity="0.5" {W} stroke-width="10"/>
    <path d="M170,52 L150,90 M214,52 L194,90 M258,52 L238,90 M302,52 L282,90" fill="none" {W} stroke-width="10"/></g>
    <path d="M136,126 L332,126" fill="none" {W} stroke-width="8"/>
    <path d="M214,148 L256,172 L214,196 Z" fill="#ffffff"/>"""),
    "music": ("two musical notes over a record", f"""
    <circle cx="244" cy="134" r="96" fill="#ffffff" fill-opacity="0.25" {W} stroke-width="8"/>
    <circle cx="244" cy="134" r="60" fill="none" {W} stroke-width="4" stroke-opacity="0.6"/>
    <circle cx="244" cy="134" r="16" fill="#ffffff"/>
    <path d="M186,170 L186,66 L300,44 L300,150" fill="none" {W} stroke-width="12"/>
    <path d="M186,86 L300,64" fill="none" {W} stroke-width="12"/>
    <ellipse cx="168" cy="172" rx="22" ry="17" fill="#ffffff" transform="rotate(-18 168 172)"/>
    <ellipse cx="282" cy="152" rx="22" ry="17" fill="#ffffff" transform="rotate(-18 282 152)"/>"""),
}
for name, (what, body) in CATEGORY_ART.items():
    write(f"elements_bck_{name}.svg", BCK_W, BCK_H, f'  <g opacity="0.26">{body}\n  </g>\n',
          comment=f"Question area picture for the category {name}: {what}. Origin top-left; placed in the panel's top-right corner.")
