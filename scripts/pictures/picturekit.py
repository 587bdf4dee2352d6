# Drawing kit for the colouring pictures: shapes are stacked like cut paper (each one laid over
# the ones before it), then cut apart into regions that tile the frame exactly, so that
# neighbouring regions share their edges point for point. The outline is every region edge,
# drawn once, plus detail lines and dots that do not split a region.
#
# Needs Shapely (Debian: python3-shapely). Only the generated SVG files are used by the game.

import math

from shapely import affinity
from shapely.geometry import LineString, MultiLineString, MultiPolygon, Point, Polygon, box
from shapely.geometry.polygon import orient
from shapely.ops import linemerge, unary_union

SIZE = 1024
FRAME_INSET = 24
FRAME_RADIUS = 64
STROKE = 12
INK = "#2b2530"
MIN_WIDTH = 40

# The crayon palette of the game (content/art/PaletteColours.cpp); pictures use only these colours.
CRAYONS = {
    "red": (229, 36, 46), "orange": (255, 136, 20), "yellow": (255, 218, 0),
    "light green": (142, 212, 54), "green": (22, 150, 64), "sky blue": (84, 196, 245),
    "blue": (30, 86, 204), "purple": (128, 56, 178), "pink": (255, 118, 182),
    "brown": (150, 84, 24), "peach": (255, 212, 170), "tan": (214, 152, 102),
    "deep brown": (98, 60, 46), "grey": (150, 150, 156), "black": (36, 34, 40),
    "white": (250, 248, 242),
}

RES = 24  # quarter-circle segments of round shapes


def frame():
    r = FRAME_RADIUS
    return box(FRAME_INSET + r, FRAME_INSET + r, SIZE - FRAME_INSET - r,
               SIZE - FRAME_INSET - r).buffer(r, resolution=RES)


def circle(x, y, r):
    return Point(x, y).buffer(r, resolution=RES)


def ellipse(x, y, rx, ry, angle=0):
    e = affinity.scale(Point(0, 0).buffer(1, resolution=RES * 2), rx, ry)
    return affinity.translate(affinity.rotate(e, angle, origin=(0, 0)), x, y)


def rounded(points, r=16):
    """A polygon with its corners rounded by r (convex and concave alike)."""
    p = Polygon(points).buffer(0)
    return p.buffer(-r, resolution=RES).buffer(2 * r, resolution=RES).buffer(-r, resolution=RES)


def rrect(x0, y0, x1, y1, r):
    r = min(r, (x1 - x0) / 2 - 0.01, (y1 - y0) / 2 - 0.01)
    return box(x0 + r, y0 + r, x1 - r, y1 - r).buffer(r, resolution=RES)


def band(points, width):
    """A thick line with round ends."""
    return LineString(points).buffer(width / 2, resolution=RES)


def wave(x0, x1, y, amp, waves, steps=160):
    return [(x0 + (x1 - x0) * i / steps,
             y + amp * math.sin(2 * math.pi * waves * i / steps)) for i in range(steps + 1)]


def below(points, bottom=SIZE):
    """The area under a line running left to right."""
    return Polygon(points + [(points[-1][0], bottom), (points[0][0], bottom)]).buffer(0)


def star(x, y, outer, inner, n=5, angle=-90, r=10):
    pts = []
    for i in range(2 * n):
        rad = outer if i % 2 == 0 else inner
        a = math.radians(angle + 180 * i / n)
        pts.append((x + rad * math.cos(a), y + rad * math.sin(a)))
    return rounded(pts, r)


def arc(x, y, r, a0, a1, steps=40):
    return [(x + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             y + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def mirror(geom):
    return affinity.scale(geom, -1, 1, origin=(SIZE / 2, 0))


def mirror_points(points):
    return [(SIZE - x, y) for x, y in points]


class Picture:
    def __init__(self, name, background_id, background_colour):
        self.name = name
        self.background = (background_id, background_colour)
        self.layers = []  # (id, colour, geometry), bottom first
        self.lines = []   # detail strokes: lists of points
        self.dots = []    # detail fills in ink: geometries

    def add(self, rid, colour, geom):
        assert colour in CRAYONS, colour
        self.layers.append((rid, colour, geom))
        return geom

    def line(self, points):
        self.lines.append(points)

    def dot(self, geom):
        self.dots.append(geom)

    def regions(self):
        f = frame()
        out = []
        above = Polygon()
        for rid, colour, geom in reversed(self.layers):
            part = geom.intersection(f).difference(above)
            above = unary_union([above, geom])
            out.append((rid, colour, part))
        bg_id, bg_colour = self.background
        out.append((bg_id, bg_colour, f.difference(above)))
        out.reverse()
        return merge_slivers(out)

    def check(self, regions):
        problems = []
        ids = [r[0] for r in regions]
        if len(set(ids)) != len(ids):
            problems.append("duplicate ids")
        if not 6 <= len(regions) <= 25:
            problems.append(f"{len(regions)} regions")
        colours = {r[1] for r in regions}
        if len(colours) > 8:
            problems.append(f"{len(colours)} colours")
        for rid, _, geom in regions:
            parts = list(geom.geoms) if isinstance(geom, MultiPolygon) else [geom]
            for p in parts:
                if p.is_empty:
                    problems.append(f"{rid}: empty")
                    continue
                core = p.buffer(-MIN_WIDTH / 2)
                if core.is_empty:
                    problems.append(f"{rid}: a part of area {p.area:.0f} is narrower than "
                                    f"{MIN_WIDTH}")
                    continue
                opened = core.buffer(MIN_WIDTH / 2, resolution=RES)
                lost = p.difference(opened).area / p.area
                if lost > 0.2:
                    problems.append(f"{rid}: {lost:.0%} of a part is narrower than {MIN_WIDTH}")
        return problems

    def svg(self):
        regions = self.regions()
        for problem in self.check(regions):
            print(f"{self.name}: {problem}")
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024">',
                 f'  <title>{self.name}</title>', '  <g id="regions">']
        edges = []
        for rid, colour, geom in regions:
            r, g, b = CRAYONS[colour]
            lines.append(f'    <path id="{rid}" fill="#{r:02x}{g:02x}{b:02x}" '
                         f'd="{polygon_data(geom)}"/>')
            edges.append(geom.boundary)
        lines.append('  </g>')
        lines.append(f'  <g id="outline" fill="none" stroke="{INK}" stroke-width="{STROKE}" '
                     'stroke-linejoin="round" stroke-linecap="round">')
        merged = linemerge(unary_union(edges))
        strokes = list(merged.geoms) if isinstance(merged, MultiLineString) else [merged]
        for s in strokes:
            lines.append(f'    <path d="{line_data(list(s.coords), s.is_ring)}"/>')
        for pts in self.lines:
            lines.append(f'    <path d="{line_data(pts, False)}"/>')
        for d in self.dots:
            lines.append(f'    <path fill="{INK}" stroke="none" d="{polygon_data(d)}"/>')
        lines.append('  </g>')
        lines.append('</svg>')
        return "\n".join(lines) + "\n", regions


SLIVER_AREA = 400


def merge_slivers(regions):
    """Hands each crumb left between stacked shapes to the neighbour it shares most edge with."""
    regions = [list(r) for r in regions]
    for r in regions:
        parts = list(r[2].geoms) if isinstance(r[2], MultiPolygon) else [r[2]]
        keep = [p for p in parts if p.area >= SLIVER_AREA]
        crumbs = [p for p in parts if p.area < SLIVER_AREA]
        if not crumbs or not keep:
            continue
        r[2] = unary_union(keep)
        for c in crumbs:
            best = max((q for q in regions if q is not r),
                       key=lambda q: c.boundary.intersection(q[2].buffer(0.01)).length)
            best[2] = unary_union([best[2], c])
    return [tuple(r) for r in regions]


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def ring_data(coords):
    pts = list(coords)
    if len(pts) > 1 and pts[0] == pts[-1]:
        pts = pts[:-1]
    return "M" + " ".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + "Z"


def polygon_data(geom):
    parts = list(geom.geoms) if hasattr(geom, "geoms") else [geom]
    out = []
    for p in parts:
        if not isinstance(p, Polygon) or p.is_empty:
            continue
        # Holes run the other way round, so the non-zero rule leaves them open.
        p = orient(p, 1.0)
        out.append(ring_data(p.exterior.coords))
        out.extend(ring_data(i.coords) for i in p.interiors)
    return "".join(out)


def line_data(pts, closed):
    if closed and len(pts) > 1 and pts[0] == pts[-1]:
        pts = pts[:-1]
    return "M" + " ".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + ("Z" if closed else "")
