"""Shapes and document helpers shared by the art scripts (assets/art/<folder>/draw.py)."""
import math

NAVY = "#1f3c7f"


def svg_document(width, height, body, defs="", comment=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
    if comment:
        head += f"  <!-- {comment} -->\n"
    if defs:
        head += f"  <defs>\n    {defs}\n  </defs>\n"
    return head + body + "</svg>\n"


def star_path(cx, cy, outer, inner_ratio, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else outer * inner_ratio
        a = math.radians(rotation + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    """A heart about 2s wide, its point at the bottom."""
    return (f"M{cx:.2f},{cy + 0.95 * s:.2f} "
            f"C{cx - 0.35 * s:.2f},{cy + 0.62 * s:.2f} {cx - 1.05 * s:.2f},{cy + 0.2 * s:.2f} {cx - 1.0 * s:.2f},{cy - 0.32 * s:.2f} "
            f"C{cx - 0.96 * s:.2f},{cy - 0.82 * s:.2f} {cx - 0.3 * s:.2f},{cy - 1.0 * s:.2f} {cx:.2f},{cy - 0.5 * s:.2f} "
            f"C{cx + 0.3 * s:.2f},{cy - 1.0 * s:.2f} {cx + 0.96 * s:.2f},{cy - 0.82 * s:.2f} {cx + 1.0 * s:.2f},{cy - 0.32 * s:.2f} "
            f"C{cx + 1.05 * s:.2f},{cy + 0.2 * s:.2f} {cx + 0.35 * s:.2f},{cy + 0.62 * s:.2f} {cx:.2f},{cy + 0.95 * s:.2f} Z")


def ease_out(t):
    t = max(0.0, min(1.0, t))
    return 1 - (1 - t) ** 3
