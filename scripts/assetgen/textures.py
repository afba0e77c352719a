"""Tiling textures drawn from a seeded value noise, written as PNG with zlib: the
same pixels and the same bytes on every run."""

import math
import struct
import zlib

SIZE = 256


def _hash(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, period, seed):
    """Smooth value noise that tiles every `period` cells."""
    xi, yi = math.floor(x), math.floor(y)
    fx, fy = x - xi, y - yi
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    def v(i, j):
        return _hash((xi + i) % period, (yi + j) % period, seed)
    a = v(0, 0) + (v(1, 0) - v(0, 0)) * fx
    b = v(0, 1) + (v(1, 1) - v(0, 1)) * fx
    return a + (b - a) * fy


def fbm(u, v, seed, base=4, octaves=3):
    """Noise of a few octaves at texture coordinates u, v in [0, 1); tiles."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        period = base << o
        total += amp * noise(u * period, v * period, period, seed + o)
        norm += amp
        amp *= 0.5
    return total / norm


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, k):
    return tuple(c[i] * k for i in range(3))


def draw(fn, size=SIZE):
    """Pixels from fn(u, v) -> (r, g, b) in 0..1, rows from the top."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r, g, b = fn((x + 0.5) / size, (y + 0.5) / size)
            row.append((min(255, max(0, int(r * 255 + 0.5))), min(255, max(0, int(g * 255 + 0.5))),
                        min(255, max(0, int(b * 255 + 0.5)))))
        rows.append(row)
    return rows


def write_png(path, rows, alpha=None):
    h, w = len(rows), len(rows[0])
    raw = bytearray()
    for y, row in enumerate(rows):
        raw.append(0)
        for x, (r, g, b) in enumerate(row):
            raw += bytes((r, g, b)) if alpha is None else bytes((r, g, b, alpha[y][x]))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", w, h, 8, 2 if alpha is None else 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---- the materials ----
# Each is a function of (u, v) over one repeat; `size` in metres is how much of a
# surface one repeat covers (see materials/*.json).

def wood_floor(u, v):
    # Planks 1/4 of the repeat wide running along u, ends staggered per row.
    row = int(v * 4)
    along = (u + row * 0.37) % 1.0
    seam = min(v * 4 % 1.0, 1 - v * 4 % 1.0) < 0.025 or min(along * 2 % 1.0, 1 - along * 2 % 1.0) < 0.006
    grain = fbm(u * 1.0, v * 4.0 + row * 0.21, 11 + row, base=4, octaves=3)
    streak = 0.5 + 0.5 * math.sin((v * 4 % 1.0) * 30 + grain * 8)
    tone = 0.82 + 0.18 * _hash(row, int(along * 2), 5)
    c = mix((0.56, 0.37, 0.21), (0.70, 0.50, 0.30), 0.5 * grain + 0.3 * streak)
    c = shade(c, tone)
    return shade(c, 0.55) if seam else c


def tiles(u, v):
    # 4 x 4 square tiles with grout.
    tu, tv = u * 4 % 1.0, v * 4 % 1.0
    grout = min(tu, 1 - tu, tv, 1 - tv) < 0.04
    n = fbm(u, v, 21, base=8, octaves=2)
    c = mix((0.86, 0.88, 0.88), (0.93, 0.94, 0.95), n)
    if (int(u * 4) + int(v * 4)) % 2:
        c = shade(c, 0.96)
    return (0.62, 0.62, 0.60) if grout else c


def carpet(u, v):
    n = fbm(u, v, 31, base=16, octaves=3)
    fleck = _hash(int(u * 256), int(v * 256), 33)
    c = mix((0.45, 0.18, 0.17), (0.58, 0.26, 0.22), n)
    return shade(c, 0.92 + 0.12 * fleck)


def wallpaper(u, v):
    # Soft vertical stripes with a small printed diamond.
    stripe = 0.5 + 0.5 * math.cos(u * 2 * math.pi * 4)
    c = mix((0.82, 0.78, 0.64), (0.88, 0.85, 0.72), stripe)
    du, dv = abs((u * 4 % 1.0) - 0.5), abs((v * 4 % 1.0) - 0.5)
    if du + dv < 0.12:
        c = (0.66, 0.58, 0.44)
    n = fbm(u, v, 41, base=8, octaves=2)
    return shade(c, 0.96 + 0.06 * n)


def plaster(u, v):
    n = fbm(u, v, 51, base=4, octaves=4)
    return shade((0.88, 0.85, 0.78), 0.92 + 0.1 * n)


def ceiling(u, v):
    n = fbm(u, v, 55, base=8, octaves=3)
    return shade((0.93, 0.92, 0.89), 0.95 + 0.06 * n)


def brick(u, v):
    # 4 courses a repeat, bricks half a repeat long, every other course shifted.
    course = int(v * 8)
    bu = (u * 2 + (0.5 if course % 2 else 0.0)) % 1.0
    bv = v * 8 % 1.0
    mortar = bv < 0.12 or bu < 0.04
    tone = 0.85 + 0.25 * _hash(course, int(u * 2 + (0.5 if course % 2 else 0)), 61)
    n = fbm(u, v, 63, base=16, octaves=2)
    c = shade(mix((0.58, 0.27, 0.18), (0.66, 0.34, 0.22), n), tone)
    return (0.72, 0.70, 0.64) if mortar else c


def roof(u, v):
    row = int(v * 8)
    tu = (u * 4 + (0.5 if row % 2 else 0.0)) % 1.0
    tv = v * 8 % 1.0
    edge = tv > 0.88 or tu < 0.04
    c = shade((0.48, 0.24, 0.18), 0.85 + 0.25 * _hash(row, int(u * 4 + (0.5 if row % 2 else 0)), 71) - 0.15 * tv)
    return shade(c, 0.6) if edge else c


def grass(u, v):
    n = fbm(u, v, 81, base=4, octaves=4)
    blade = _hash(int(u * 256), int(v * 256), 83)
    c = mix((0.27, 0.46, 0.20), (0.40, 0.60, 0.26), n)
    return shade(c, 0.85 + 0.25 * blade)


def gravel(u, v):
    n = fbm(u, v, 91, base=32, octaves=2)
    stone = _hash(int(u * 64), int(v * 64), 93)
    c = mix((0.56, 0.53, 0.48), (0.72, 0.69, 0.63), stone)
    return shade(c, 0.8 + 0.3 * n)


def hedge(u, v):
    n = fbm(u, v, 101, base=8, octaves=4)
    leaf = _hash(int(u * 128), int(v * 128), 103)
    c = mix((0.12, 0.30, 0.12), (0.24, 0.46, 0.18), n)
    return shade(c, 0.75 + 0.4 * leaf * n)


def boards(u, v):
    # Fence boards: four upright boards a repeat.
    bu = u * 4 % 1.0
    gap = bu < 0.05
    n = fbm(u * 4, v, 111, base=4, octaves=3)
    c = shade(mix((0.42, 0.30, 0.19), (0.52, 0.38, 0.25), n), 0.9 + 0.15 * _hash(int(u * 4), 0, 113))
    return shade(c, 0.45) if gap else c


def cupboards(u, v):
    # Kitchen cupboard fronts: two doors a repeat with a gap, a handle near the top of
    # each, a dark plinth along the bottom.
    du = u * 2 % 1.0
    if v > 0.9:
        return (0.22, 0.22, 0.24)
    gap = du < 0.02 or du > 0.98 or v < 0.03
    handle = 0.42 < du < 0.58 and 0.14 < v < 0.17
    n = fbm(u, v, 121, base=4, octaves=2)
    c = shade((0.90, 0.88, 0.82), 0.96 + 0.05 * n)
    if handle:
        return (0.62, 0.64, 0.68)
    return shade(c, 0.55) if gap else c


def worktop(u, v):
    n = fbm(u, v, 131, base=8, octaves=4)
    fleck = _hash(int(u * 256), int(v * 256), 133)
    c = mix((0.28, 0.27, 0.27), (0.38, 0.37, 0.36), n)
    return shade(c, 0.9 + 0.25 * fleck * fleck)


MATERIALS = {
    "cupboards": (cupboards, 1.0),
    "worktop": (worktop, 1.0),
    # name: (function, metres a repeat)
    "wood_floor": (wood_floor, 2.0),
    "tiles": (tiles, 1.2),
    "carpet": (carpet, 1.0),
    "wallpaper": (wallpaper, 1.6),
    "plaster": (plaster, 2.0),
    "ceiling": (ceiling, 2.0),
    "brick": (brick, 1.0),
    "roof": (roof, 2.0),
    "grass": (grass, 3.0),
    "gravel": (gravel, 1.5),
    "hedge": (hedge, 1.5),
    "boards": (boards, 1.0),
}


def radial_spot(size, colour, falloff, peak):
    """One colour with an alpha that falls off from the middle: falloff(d) for d, the
    distance from the centre (1 at the edge's middle), scaled to `peak`."""
    rows, alpha = [], []
    for y in range(size):
        rows.append([colour] * size)
        line = []
        for x in range(size):
            d = math.hypot((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)
            line.append(int(falloff(d) * peak + 0.5))
        alpha.append(line)
    return rows, alpha


def blob_shadow(size=64):
    """A soft dark round spot, alpha only: laid under characters and loose items."""
    return radial_spot(size, (0, 0, 0), lambda d: max(0.0, 1.0 - d) ** 1.5, 200)


def edge_shade(width=4, height=32):
    """Black with alpha that fades from the bottom row up: laid along the line where a
    wall meets a floor or ceiling, its bottom row (the texture's v = 0) on the line."""
    rows, alpha = [], []
    for y in range(height):
        rows.append([(0, 0, 0)] * width)
        t = (height - 1 - y + 0.5) / height  # 0 at the bottom row, 1 at the top
        a = (1.0 - t) ** 2
        alpha.append([int(a * 255 + 0.5)] * width)
    return rows, alpha


def light_pool(size=64):
    """White with alpha that falls off softly from the middle: the light a ceiling lamp
    throws on the floor under it, tinted by its renderer's colour."""
    return radial_spot(size, (255, 255, 255), lambda d: max(0.0, 1.0 - d * d) ** 2, 255)


def goal_ring(size=128):
    """A soft bright ring, white with alpha: laid on the ground over a goal zone and
    tinted by its renderer's colour."""
    rows, alpha = [], []
    for y in range(size):
        rows.append([(255, 255, 255)] * size)
        line = []
        for x in range(size):
            d = math.hypot((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)
            ring = max(0.0, 1.0 - abs(d - 0.82) / 0.12)
            inner = max(0.0, 0.78 - d) * 0.35
            line.append(int(min(1.0, ring + inner) * 255 + 0.5))
        alpha.append(line)
    return rows, alpha
