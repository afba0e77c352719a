"""Meshes built in the game's own frame (left-handed: +X right, +Y up, +Z forward)
and written as glTF 2.0, which is right-handed: X is mirrored on the way out (the
engine mirrors it back), so a model faces +Z in both."""

import json
import math
import os
import struct


def _r(x):
    # Rounded so that the same model always prints the same digits.
    v = round(float(x), 5)
    return 0.0 if v == 0 else v


class Mesh:
    def __init__(self, name):
        self.name = name
        self.pos, self.nrm, self.uv, self.col, self.idx = [], [], [], [], []

    def _vert(self, p, n, uv, c):
        self.pos.append(tuple(p))
        self.nrm.append(tuple(n))
        self.uv.append(tuple(uv))
        self.col.append(tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 1.0))
        return len(self.pos) - 1

    def tri(self, a, b, c, color, normal=None):
        """A triangle whose corners run so that cross(b - a, c - a) points out."""
        n = normal or _normal(a, b, c)
        i = [self._vert(p, n, (p[0] + p[2], p[1]), color) for p in (a, b, c)]
        self.idx += i

    def quad(self, a, b, c, d, color):
        n = _normal(a, b, c)
        base = len(self.pos)
        for p, uv in zip((a, b, c, d), ((0, 0), (1, 0), (1, 1), (0, 1))):
            self._vert(p, n, uv, color)
        self.idx += [base, base + 1, base + 2, base, base + 2, base + 3]

    def box(self, centre, size, color, turn=0.0, tilt=0.0):
        """An axis box, optionally turned `turn` degrees about Y and `tilt` about X."""
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        def at(x, y, z):
            return _place((x, y, z), turn, tilt, centre)
        c = [at(x, y, z) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
        # corners: index = 4*xi + 2*yi + zi
        faces = [
            (0, 2, 6, 4),  # -Z
            (5, 7, 3, 1),  # +Z
            (4, 6, 7, 5),  # +X
            (1, 3, 2, 0),  # -X
            (2, 3, 7, 6),  # +Y
            (1, 0, 4, 5),  # -Y
        ]
        # A face lying on the model's floor (y = 0) is never seen once the model
        # stands on a floor: leave it out.
        on_floor = not turn and not tilt and abs(cy - hy) < 1e-4
        for k, f in enumerate(faces):
            if k == 5 and on_floor:
                continue
            self._outward_quad(*(c[i] for i in f), centre, None, color)
        return self

    def cylinder(self, centre, radius, height, color, segments=8, axis="y", top=True, bottom=True, radius2=None):
        """A cylinder (or a cone frustum with radius2 at the top) along an axis."""
        r2 = radius if radius2 is None else radius2
        ring = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            ring.append((math.sin(a), math.cos(a)))
        def at(u, v, h):
            x, y, z = {"y": (u, h, v), "x": (h, u, v), "z": (u, v, h)}[axis]
            return (centre[0] + x, centre[1] + y, centre[2] + z)
        h = height / 2
        for i in range(segments):
            (s0, c0), (s1, c1) = ring[i], ring[(i + 1) % segments]
            a, b = at(s0 * radius, c0 * radius, -h), at(s1 * radius, c1 * radius, -h)
            c, d = at(s1 * r2, c1 * r2, h), at(s0 * r2, c0 * r2, h)
            self._outward_quad(a, b, c, d, centre, axis, color)
        on_floor = axis == "y" and abs(centre[1] - h) < 1e-4
        for cap, rr, hh in ((top, r2, h), (bottom and not on_floor, radius, -h)):
            if not cap or rr <= 0:
                continue
            pts = [at(s * rr, c * rr, hh) for s, c in ring]
            mid = at(0, 0, hh)
            for i in range(segments):
                self._facing_tri(mid, pts[i], pts[(i + 1) % segments], _axis_vec(axis, 1 if hh > 0 else -1), color)
        return self

    def sphere(self, centre, radius, color, segments=8, rings=5, squash=(1, 1, 1)):
        sx, sy, sz = squash
        def at(i, j):
            lat = math.pi * j / rings - math.pi / 2
            lon = 2 * math.pi * i / segments
            return (centre[0] + radius * sx * math.cos(lat) * math.sin(lon), centre[1] + radius * sy * math.sin(lat),
                    centre[2] + radius * sz * math.cos(lat) * math.cos(lon))
        for j in range(rings):
            for i in range(segments):
                a, b, c, d = at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)
                if j == 0:
                    self._facing_tri(a, c, d, _sub(c, centre), color)
                elif j == rings - 1:
                    self._facing_tri(a, b, c, _sub(a, centre), color)
                else:
                    self._outward_quad(a, b, c, d, centre, None, color)
        return self

    def _facing_tri(self, a, b, c, out, color):
        if _dot(_normal(a, b, c), out) < 0:
            b, c = c, b
        self.tri(a, b, c, color)

    def _outward_quad(self, a, b, c, d, centre, axis, color):
        n = _normal(a, b, c)
        mid = tuple((a[k] + c[k]) / 2 for k in range(3))
        out = _sub(mid, centre)
        if axis:
            k = "xyz".index(axis)
            out = tuple(0 if i == k else out[i] for i in range(3))
        if _dot(n, out) < 0:
            a, b, c, d = d, c, b, a
        self.quad(a, b, c, d, color)

    def triangles(self):
        return len(self.idx) // 3


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _normal(a, b, c):
    u, v = _sub(b, a), _sub(c, a)
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    l = math.sqrt(_dot(n, n)) or 1.0
    return (n[0] / l, n[1] / l, n[2] / l)


def _axis_vec(axis, sign):
    return {"x": (sign, 0, 0), "y": (0, sign, 0), "z": (0, 0, sign)}[axis]


def _place(p, turn, tilt, centre):
    x, y, z = p
    if tilt:
        t = math.radians(tilt)
        y, z = y * math.cos(t) - z * math.sin(t), y * math.sin(t) + z * math.cos(t)
    if turn:
        a = math.radians(turn)
        # Turning about +Y in a left-handed frame carries +Z towards +X.
        x, z = x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)
    return (centre[0] + x, centre[1] + y, centre[2] + z)


class Node:
    def __init__(self, name, position=(0, 0, 0), mesh=None, children=None):
        self.name, self.position, self.mesh = name, position, mesh
        self.children = children or []


def write(path, roots):
    """Writes the node trees as a .gltf with its buffer beside it in a .bin of the same
    name: the game reads the bytes as they are, where an embedded buffer would be
    base64 text to decode on every level load."""
    nodes, meshes, accessors, views = [], [], [], []
    blob = bytearray()

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    def add_floats(values, kind, bounds=False):
        n = len(values[0])
        data = b"".join(struct.pack("<%df" % n, *(_r(v) for v in tup)) for tup in values)
        acc = {"bufferView": add_view(data, 34962), "componentType": 5126, "count": len(values), "type": kind}
        if bounds:
            acc["min"] = [_r(min(v[k] for v in values)) for k in range(n)]
            acc["max"] = [_r(max(v[k] for v in values)) for k in range(n)]
        accessors.append(acc)
        return len(accessors) - 1

    def add_mesh(m):
        mirror = lambda t: (-t[0], t[1], t[2])
        pos = [mirror(p) for p in m.pos]
        nrm = [mirror(n) for n in m.nrm]
        idx = []
        for i in range(0, len(m.idx), 3):
            idx += [m.idx[i], m.idx[i + 2], m.idx[i + 1]]
        attrs = {"POSITION": add_floats(pos, "VEC3", True), "NORMAL": add_floats(nrm, "VEC3"),
                 "TEXCOORD_0": add_floats(m.uv, "VEC2"), "COLOR_0": add_floats(m.col, "VEC4")}
        wide = len(pos) > 65535
        data = struct.pack("<%d%s" % (len(idx), "I" if wide else "H"), *idx)
        accessors.append({"bufferView": add_view(data, 34963), "componentType": 5125 if wide else 5123,
                          "count": len(idx), "type": "SCALAR"})
        meshes.append({"name": m.name, "primitives": [{"attributes": attrs, "indices": len(accessors) - 1, "material": 0}]})
        return len(meshes) - 1

    def add_node(node):
        entry = {"name": node.name}
        nodes.append(entry)
        index = len(nodes) - 1
        if any(node.position):
            p = node.position
            entry["translation"] = [_r(-p[0]), _r(p[1]), _r(p[2])]
        if node.mesh is not None:
            entry["mesh"] = add_mesh(node.mesh)
        kids = [add_node(c) for c in node.children]
        if kids:
            entry["children"] = kids
        return index

    top = [add_node(r) for r in roots]
    doc = {
        "asset": {"version": "2.0", "generator": "Tiptoe scripts/make-models.py"},
        "scene": 0,
        "scenes": [{"nodes": top}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0,
                                                                  "roughnessFactor": 1}}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob), "uri": os.path.splitext(os.path.basename(path))[0] + ".bin"}],
    }
    with open(os.path.splitext(path)[0] + ".bin", "wb") as f:
        f.write(bytes(blob))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=1, sort_keys=True)
        f.write("\n")
