"""The inventory's pictures: what a player carries, drawn as flat shapes with a dark
outline on a dark rounded tile, so each reads at the size of a thumbnail over any part
of a house. Shapes are signed distances, so edges are smooth without supersampling.

Coordinates run from -1 to 1 across the tile, y up. Colours follow the models: a key's
colour is the colour its template tints the key with."""

import math

SIZE = 96
OUTLINE = 0.07          # the dark rim round every shape, in tile units
INK = (0.05, 0.05, 0.07)
TILE = (0.24, 0.26, 0.31)
RIM = (0.62, 0.65, 0.72)

KEY_COLOURS = {
    "gold": (0.95, 0.78, 0.20),
    "red": (0.85, 0.15, 0.10),
    "green": (0.20, 0.70, 0.25),
    "safe": (0.60, 0.60, 0.65),
}
BRASS = (0.86, 0.70, 0.28)
STEEL = (0.62, 0.64, 0.68)
DARK_STEEL = (0.30, 0.31, 0.34)


# ---- signed distances (negative inside) ----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(cx, cy, hw, hh, r=0.0, turn=0.0):
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    def d(x, y):
        px, py = x - cx, y - cy
        px, py = c * px + s * py, -s * px + c * py
        qx, qy = abs(px) - hw + r, abs(py) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        sign = 1.0
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay <= y < by or by <= y < ay) and x < ax + (y - ay) * ex / ey:
                sign = -sign
        return sign * best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def scaled(shape, k, cx=0.0, cy=0.0):
    """The shape grown k times about (cx, cy)."""
    return lambda x, y: shape(cx + (x - cx) / k, cy + (y - cy) / k) * k


def turned(shape, degrees, cx=0.0, cy=0.0):
    """The shape turned anticlockwise about (cx, cy)."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    def d(x, y):
        px, py = x - cx, y - cy
        return shape(cx + c * px + s * py, cy - s * px + c * py)
    return d


# ---- painting ----

def lit(colour, top=1.18, bottom=0.78):
    """A colour lit from above: lighter at the top of the tile, darker at the bottom."""
    def paint(x, y):
        k = bottom + (top - bottom) * (y + 1) * 0.5
        return tuple(min(1.0, c * k) for c in colour)
    return paint


def flat(colour):
    return lambda x, y: colour


def render(layers, size=SIZE):
    """RGB rows and alpha rows of the tile with `layers` (shape, paint, outlined)
    painted over it in order, top row first."""
    px = 2.0 / size
    tile = rounded_box(0, 0, 0.96, 0.96, 0.26)
    rows, alpha = [], []
    for j in range(size):
        row, arow = [], []
        y = 1.0 - (j + 0.5) * px
        for i in range(size):
            x = -1.0 + (i + 0.5) * px
            d = tile(x, y)
            colour, a = RIM, 0.9 * _coverage(d, px)
            colour, a = _over(colour, a, TILE, 0.86 * _coverage(d + 0.05, px))
            for shape, paint, outlined in layers:
                d = shape(x, y)
                if outlined:
                    colour, a = _over(colour, a, INK, _coverage(d - OUTLINE, px))
                colour, a = _over(colour, a, paint(x, y), _coverage(d, px))
            row.append(tuple(min(255, max(0, int(c * 255 + 0.5))) for c in colour))
            arow.append(min(255, max(0, int(a * 255 + 0.5))))
        rows.append(row)
        alpha.append(arow)
    return rows, alpha


def _coverage(d, px):
    return max(0.0, min(1.0, 0.5 - d / px))


def _over(colour, a, top, t):
    if t <= 0.0:
        return colour, a
    out = t + a * (1 - t)
    mixed = tuple((top[k] * t + colour[k] * a * (1 - t)) / out for k in range(3))
    return mixed, out


# ---- the pictures ----

def key(colour):
    # Bow at the upper left, blade down to the lower right with two bits, as the key
    # lies in a hand.
    bow = minus(circle(-0.34, 0.30, 0.34), circle(-0.34, 0.30, 0.14))
    blade = union(rounded_box(0.18, 0.30, 0.56, 0.09, 0.04),
                  rounded_box(0.46, 0.12, 0.07, 0.16, 0.02),
                  rounded_box(0.64, 0.15, 0.06, 0.12, 0.02))
    shape = turned(union(bow, blade), -40, 0.0, 0.26)
    shine = turned(rounded_box(0.30, 0.34, 0.26, 0.025), -40, 0.0, 0.26)
    highlight = tuple(min(1.0, c * 0.5 + 0.5) for c in colour)
    # Grown to fill the tile: the key is the thinnest of the pictures.
    shape, shine = (scaled(lambda x, y, f=f: f(x + 0.02, y + 0.24), 1.14) for f in (shape, shine))
    return [(shape, lit(colour), True), (shine, flat(highlight), False)]


def food():
    # A loaf with its cuts and a wedge of cheese before it, as on the board in the house.
    loaf = lambda x, y: (math.hypot((x + 0.12) / 0.62, (y - 0.16) / 0.40) - 1.0) * 0.40
    cuts = union(*(rounded_box(-0.12 + dx, 0.24, 0.035, 0.15, 0.03, turn=25) for dx in (-0.26, 0.0, 0.26)))
    cheese = polygon([(0.0, -0.64), (0.66, -0.64), (0.66, -0.08)])
    holes = union(circle(0.48, -0.46, 0.08), circle(0.28, -0.56, 0.05), circle(0.58, -0.26, 0.045))
    return [(loaf, lit((0.80, 0.55, 0.25)), True),
            (minus(cuts, lambda x, y: -loaf(x, y) - 0.06), flat((0.95, 0.82, 0.55)), False),
            (cheese, lit((0.98, 0.84, 0.36)), True),
            (lambda x, y: max(holes(x, y), cheese(x, y)), flat((0.82, 0.62, 0.18)), False)]


def trap():
    # An open jaw trap seen from the front: the two jaws apart, teeth towards each other,
    # the spring bar across and the pan between them.
    ring = minus(circle(0, 0, 0.72), circle(0, 0, 0.56))
    upper = lambda x, y: max(ring(x, y), 0.12 - y)
    lower = lambda x, y: max(ring(x, y), y + 0.12)
    teeth = []
    for x in (-0.30, 0.0, 0.30):
        top = math.sqrt(max(0.0, 0.6 ** 2 - x * x))
        teeth.append(polygon([(x - 0.09, top), (x, 0.22), (x + 0.09, top)]))
        teeth.append(polygon([(x - 0.09, -top), (x + 0.09, -top), (x, -0.22)]))
    spring = rounded_box(0, 0, 0.90, 0.06, 0.03)
    pan = rounded_box(0, 0, 0.16, 0.09, 0.03)
    return [(spring, lit(DARK_STEEL), True),
            (union(upper, lower, *teeth), lit(STEEL), True),
            (pan, lit((0.45, 0.46, 0.50)), True)]


def quest_item():
    # The fuse box the houses hide: a yellow box with its dark lever on top and label.
    top = polygon([(-0.58, 0.12), (0.42, 0.12), (0.62, 0.30), (-0.38, 0.30)])
    side = polygon([(0.42, 0.12), (0.62, 0.30), (0.62, -0.46), (0.42, -0.64)])
    front = rounded_box(-0.08, -0.26, 0.50, 0.38, 0.03)
    lever = union(rounded_box(0.02, 0.44, 0.06, 0.22, 0.02, turn=-15), circle(0.08, 0.66, 0.11))
    label = rounded_box(-0.08, -0.22, 0.30, 0.10, 0.02)
    return [(lever, lit(DARK_STEEL), True),
            (union(top, side, front), lit((0.95, 0.75, 0.15)), True),
            (side, lit((0.74, 0.56, 0.10)), False),
            (top, lit((1.0, 0.86, 0.35)), False),
            (label, flat((0.15, 0.15, 0.15)), False)]


def loot():
    # A treasure chest, its lid raised on the gold inside.
    box = rounded_box(0, -0.36, 0.72, 0.30, 0.05)
    gold = rounded_box(0, -0.02, 0.64, 0.10, 0.04)
    lid = union(rounded_box(0, 0.20, 0.72, 0.12, 0.04),
                lambda x, y: max((math.hypot(x / 0.72, (y - 0.24) / 0.34) - 1.0) * 0.34, 0.2 - y))
    bands = union(*(rounded_box(dx, -0.02, 0.07, 0.62, 0.02) for dx in (-0.44, 0.44)))
    plate = rounded_box(0, -0.22, 0.12, 0.15, 0.03)
    hole = union(circle(0, -0.19, 0.04), rounded_box(0, -0.26, 0.015, 0.05))
    return [(gold, lit((1.0, 0.85, 0.28)), True),
            (box, lit((0.50, 0.30, 0.14)), True),
            (lid, lit((0.60, 0.37, 0.18)), True),
            (lambda x, y: max(bands(x, y), min(box(x, y), lid(x, y))), lit(BRASS), False),
            (plate, lit(BRASS), True),
            (hole, flat(INK), False)]


ICONS = {
    "key_gold": lambda: key(KEY_COLOURS["gold"]),
    "key_red": lambda: key(KEY_COLOURS["red"]),
    "key_green": lambda: key(KEY_COLOURS["green"]),
    "key_safe": lambda: key(KEY_COLOURS["safe"]),
    "food": food,
    "trap": trap,
    "quest_item": quest_item,
    "loot": loot,
}
