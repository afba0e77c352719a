"""Every model of the game, built from boxes, cylinders and spheres in the game's
frame: +Z is a model's front, origins stand on the floor unless said otherwise."""

from gltf import Mesh, Node

# Palette
WOOD = (0.55, 0.36, 0.20)
DARK_WOOD = (0.36, 0.22, 0.12)
LIGHT_WOOD = (0.72, 0.55, 0.35)
BRASS = (0.86, 0.70, 0.28)
STEEL = (0.62, 0.64, 0.68)
DARK_STEEL = (0.30, 0.31, 0.34)
WHITE = (0.94, 0.94, 0.92)
SKIN = (0.93, 0.74, 0.60)
UNIFORM = (0.20, 0.26, 0.46)
UNIFORM_DARK = (0.14, 0.18, 0.33)
BOOT = (0.12, 0.10, 0.09)
CAP = (0.98, 0.48, 0.08)
CAP_DARK = (0.85, 0.38, 0.05)
BELT = (0.16, 0.12, 0.08)
FABRIC_BLUE = (0.24, 0.38, 0.66)
FABRIC_GREEN = (0.36, 0.50, 0.34)
FABRIC_RED = (0.62, 0.22, 0.20)
LEAF = (0.22, 0.46, 0.20)
LEAF_DARK = (0.14, 0.34, 0.14)
BARK = (0.36, 0.25, 0.16)
TERRACOTTA = (0.70, 0.38, 0.24)


def mesh(name, build):
    m = Mesh(name)
    build(m)
    return m


def single(name, build, position=(0, 0, 0)):
    """A model of one node and mesh, both named `name`."""
    return [Node(name, position, mesh(name, build))]


# ---- people ----

def guard():
    # Jointed at the hips, shoulders, elbows, hips and knees: each part's node origin
    # is its joint, so a pose is a rotation of that node.
    def torso(m):
        m.box((0, 0.27, 0), (0.44, 0.54, 0.24), UNIFORM)
        m.box((0, 0.02, 0), (0.42, 0.07, 0.25), BELT)
        m.box((0, 0.02, 0.126), (0.08, 0.05, 0.01), BRASS)
        m.box((0.12, 0.42, 0.122), (0.08, 0.06, 0.01), BRASS)  # badge
        m.box((0, 0.56, 0), (0.16, 0.06, 0.16), SKIN)          # neck
        m.box((0, 0.5, 0.1), (0.22, 0.05, 0.06), UNIFORM_DARK)  # collar
    def head(m):
        m.box((0, 0.12, 0), (0.22, 0.24, 0.22), SKIN)
        m.box((-0.055, 0.14, 0.111), (0.05, 0.035, 0.01), (0.1, 0.1, 0.12))  # eyes
        m.box((0.055, 0.14, 0.111), (0.05, 0.035, 0.01), (0.1, 0.1, 0.12))
        m.box((-0.055, 0.175, 0.111), (0.07, 0.015, 0.01), (0.25, 0.16, 0.1))  # brows
        m.box((0.055, 0.175, 0.111), (0.07, 0.015, 0.01), (0.25, 0.16, 0.1))
        m.box((0, 0.095, 0.125), (0.04, 0.06, 0.03), (0.88, 0.66, 0.52))  # nose
        m.box((0, 0.045, 0.111), (0.08, 0.015, 0.01), (0.6, 0.3, 0.28))   # mouth
        # A bright orange cap: nothing else in a house is that colour, so a guard reads
        # at a glance, and its peak shows which way he looks.
        m.box((0, 0.26, 0), (0.25, 0.08, 0.25), CAP)
        m.box((0, 0.235, 0.16), (0.23, 0.02, 0.1), CAP_DARK)
        m.box((0, 0.265, 0.121), (0.05, 0.04, 0.01), BRASS)
    def upper_arm(m):
        m.box((0, -0.15, 0), (0.11, 0.32, 0.12), UNIFORM)
    def forearm(m):
        m.box((0, -0.13, 0), (0.1, 0.28, 0.11), UNIFORM)
        m.box((0, -0.31, 0.01), (0.09, 0.1, 0.1), SKIN)
    def thigh(m):
        m.box((0, -0.22, 0), (0.16, 0.44, 0.18), UNIFORM_DARK)
    def shin(m):
        m.box((0, -0.2, 0), (0.14, 0.4, 0.16), UNIFORM_DARK)
        m.box((0, -0.43, 0.04), (0.15, 0.1, 0.26), BOOT)
    def arm(side):
        x = 0.28 * side
        suffix = "L" if side < 0 else "R"
        return Node("Arm" + suffix, (x, 0.5, 0), mesh("Arm" + suffix, upper_arm),
                    [Node("Forearm" + suffix, (0, -0.31, 0), mesh("Forearm" + suffix, forearm))])
    def leg(side):
        suffix = "L" if side < 0 else "R"
        return Node("Leg" + suffix, (0.11 * side, 0, 0), mesh("Leg" + suffix, thigh),
                    [Node("Shin" + suffix, (0, -0.44, 0), mesh("Shin" + suffix, shin))])
    hips = Node("Hips", (0, 0.93, 0), None, [
        Node("Torso", (0, 0, 0), mesh("Torso", torso), [
            Node("Head", (0, 0.58, 0), mesh("Head", head)), arm(-1), arm(1)]),
        leg(-1), leg(1)])
    return [hips]


def hands():
    # The player's own right hand and sleeve, seen from behind at the bottom of the
    # view: each its own mesh, since the player's hands are two objects.
    def sleeve(m):
        m.box((0, 0, 0), (0.07, 0.065, 0.2), (0.20, 0.22, 0.32))
        m.box((0, 0, 0.095), (0.076, 0.071, 0.025), (0.15, 0.16, 0.24))
    def hand(m):
        m.box((0, 0, -0.01), (0.055, 0.035, 0.06), SKIN)
        for i, x in enumerate((-0.019, -0.0065, 0.0065, 0.019)):
            m.box((x, -0.003, 0.035 + (0.004 if i in (1, 2) else 0)), (0.011, 0.018, 0.04), SKIN)
        m.box((-0.032, -0.004, -0.005), (0.012, 0.018, 0.04), SKIN, turn=-35)
    return [Node("Sleeve", (0, 0, 0), mesh("Sleeve", sleeve)), Node("Hand", (0, 0, 0), mesh("Hand", hand))]


# ---- doors, locks, windows ----

def door_leaf():
    # 1 x 2.1 x 0.08 centred on its origin, panels on both faces, handles both sides.
    def build(m):
        m.box((0, 0, 0), (1.0, 2.1, 0.06), (0.58, 0.30, 0.16))
        for side in (-1, 1):
            z = 0.034 * side
            for y in (0.45, -0.45):
                m.box((-0.22, y, z), (0.34, 0.8, 0.012), (0.52, 0.26, 0.13))
                m.box((0.22, y, z), (0.34, 0.8, 0.012), (0.52, 0.26, 0.13))
            m.box((0.38, -0.05, 0.05 * side), (0.05, 0.1, 0.02), BRASS)
            m.box((0.33, -0.05, 0.075 * side), (0.14, 0.03, 0.03), BRASS)
    return single("DoorPanel", build)


def door_frame():
    # Inside a 1 m opening, 2.1 m high, from the door's own origin on the floor: the
    # posts and head stand a little proud of a half-metre wall on both faces.
    def build(m):
        for x in (-0.475, 0.475):
            m.box((x, 1.06, 0), (0.05, 2.12, 0.56), WHITE)
        m.box((0, 2.125, 0), (1.0, 0.05, 0.56), WHITE)
        m.box((0, 0.005, 0), (0.9, 0.01, 0.5), DARK_WOOD)  # threshold
    return single("DoorFrame", build)


def padlock():
    # A padlock hanging on a door face at its origin, its hasp towards +Z (the door).
    # The door's lock shows one on each face of the leaf. White where the level's
    # colour should show: the lock's colour tints it.
    def build(m):
        m.box((0, -0.02, 0), (0.12, 0.1, 0.05), (0.95, 0.95, 0.95))
        m.box((0, -0.035, -0.027), (0.02, 0.035, 0.005), (0.1, 0.1, 0.1))  # keyhole
        for x in (-0.04, 0.04):
            m.box((x, 0.055, 0), (0.018, 0.06, 0.018), STEEL)
        m.box((0, 0.085, 0), (0.098, 0.018, 0.018), STEEL)
        m.box((0, 0.06, 0.045), (0.05, 0.12, 0.012), DARK_STEEL)  # hasp plate on the door
    return single("Padlock", build)


def standalone_lock():
    def body(m):
        m.box((0, 0, 0), (0.2, 0.16, 0.09), (0.95, 0.95, 0.95))
        m.box((0, -0.02, -0.047), (0.03, 0.05, 0.005), (0.1, 0.1, 0.1))
        for x in (-0.065, 0.065):
            m.box((x, 0.12, 0), (0.028, 0.1, 0.028), STEEL)
        m.box((0, 0.165, 0), (0.158, 0.028, 0.028), STEEL)
    def chain(m):
        for i in range(7):
            x = -0.27 + i * 0.09
            if i % 2:
                m.box((x, 0, 0), (0.1, 0.035, 0.012), DARK_STEEL)
            else:
                m.box((x, 0, 0), (0.1, 0.012, 0.035), DARK_STEEL)
    def latch(m):
        m.box((0, 0, 0), (0.3, 0.08, 0.03), DARK_STEEL)
        m.box((0.12, 0, 0), (0.06, 0.1, 0.04), STEEL)
    return [Node("LockBody", (0, 0, 0), mesh("LockBody", body)), Node("ChainLinks", (0, 0, 0), mesh("ChainLinks", chain)),
            Node("LatchBar", (0, 0, 0), mesh("LatchBar", latch))]


def window():
    # 1 m wide, sitting on its sill at the origin, 1.2 m tall; the panes are the
    # window's own objects, this is frame and sill only.
    def frame(m):
        for x in (-0.49, 0.49):
            m.box((x, 0.6, 0), (0.05, 1.2, 0.12), WHITE)
        m.box((0, 1.175, 0), (1.0, 0.05, 0.12), WHITE)
        m.box((0, 0.025, 0), (1.0, 0.05, 0.12), WHITE)
        m.box((0, 0.6, 0), (0.03, 1.15, 0.06), WHITE)  # mullion
        m.box((0, 0.62, 0), (0.96, 0.03, 0.06), WHITE)  # transom
        m.box((0, -0.015, 0.1), (1.1, 0.03, 0.12), (0.85, 0.84, 0.80))  # sill outside
    def broken(m):
        # What is left in the frame after a throw: jagged teeth round the edges.
        glass = (0.62, 0.8, 0.92, 0.5)
        teeth = [(-0.45, -0.55, 0.12, 0.3), (-0.2, -0.55, 0.1, 0.18), (0.15, -0.55, 0.14, 0.24),
                 (0.42, -0.55, 0.1, 0.35), (-0.45, 0.55, 0.16, -0.28), (0.05, 0.55, 0.12, -0.16),
                 (0.38, 0.55, 0.14, -0.3)]
        for x, y, w, h in teeth:
            a, b, c = (x - w, y, 0), (x + w, y, 0), (x + w * 0.2, y + h, 0)
            m.tri(a, c, b, glass) if h > 0 else m.tri(a, b, c, glass)
            m.tri(a, b, c, glass) if h > 0 else m.tri(a, c, b, glass)
    return [Node("WindowFrame", (0, 0, 0), mesh("WindowFrame", frame))], [Node("BrokenPane", (0, 0, 0), mesh("BrokenPane", broken))]


def window_frame():
    return window()[0]


def broken_pane():
    return window()[1]


# ---- furniture ----

def bed():
    # 2 m along X with its head at -X, standing on its origin.
    def build(m):
        m.box((0, 0.2, 0), (2.0, 0.2, 1.0), DARK_WOOD)
        for x in (-0.95, 0.95):
            for z in (-0.45, 0.45):
                m.box((x, 0.06, z), (0.08, 0.12, 0.08), DARK_WOOD)
        m.box((-0.97, 0.55, 0), (0.06, 1.0, 1.04), DARK_WOOD)
        m.box((-0.97, 0.55, 0), (0.08, 0.6, 0.8), WOOD)
        m.box((0.97, 0.38, 0), (0.06, 0.55, 1.04), DARK_WOOD)
        m.box((0.02, 0.4, 0), (1.9, 0.2, 0.94), WHITE)
        m.box((-0.72, 0.55, 0), (0.34, 0.12, 0.66), (0.86, 0.89, 0.96))
        m.box((0.28, 0.53, 0), (1.34, 0.07, 1.0), FABRIC_BLUE)
        m.box((0.28, 0.35, 0.5), (1.34, 0.3, 0.02), FABRIC_BLUE)
        m.box((0.28, 0.35, -0.5), (1.34, 0.3, 0.02), FABRIC_BLUE)
        m.box((-0.33, 0.575, 0), (0.12, 0.05, 1.0), (0.9, 0.92, 0.96))  # turned-down sheet
    return single("Bed", build)


def table():
    def build(m):
        m.box((0, 0.75, 0), (1.2, 0.06, 0.8), LIGHT_WOOD)
        m.box((0, 0.69, 0), (1.08, 0.08, 0.68), WOOD)
        for x in (-0.54, 0.54):
            for z in (-0.34, 0.34):
                m.box((x, 0.36, z), (0.06, 0.72, 0.06), DARK_WOOD)
    return single("Table", build)


def chair():
    def build(m):
        m.box((0, 0.45, 0), (0.44, 0.05, 0.44), WOOD)
        for x in (-0.19, 0.19):
            for z in (-0.19, 0.19):
                m.box((x, 0.22, z), (0.04, 0.45, 0.04), DARK_WOOD)
            m.box((x, 0.72, -0.2), (0.04, 0.52, 0.04), DARK_WOOD)
        m.box((0, 0.82, -0.2), (0.42, 0.14, 0.03), WOOD)
        m.box((0, 0.62, -0.2), (0.42, 0.05, 0.03), WOOD)
    return single("Chair", build)


def sofa():
    # 1.8 m along X, 0.85 deep, its seat facing +Z.
    def build(m):
        m.box((0, 0.22, 0.02), (1.8, 0.3, 0.8), FABRIC_GREEN)
        m.box((0, 0.6, -0.32), (1.8, 0.5, 0.2), FABRIC_GREEN)
        for x in (-0.82, 0.82):
            m.box((x, 0.5, 0.02), (0.16, 0.3, 0.8), FABRIC_GREEN)
        for x in (-0.37, 0.37):
            m.box((x, 0.42, 0.08), (0.72, 0.12, 0.66), (0.42, 0.56, 0.40))
            m.box((x, 0.62, -0.18), (0.7, 0.34, 0.1), (0.42, 0.56, 0.40), tilt=-12)
        for x in (-0.8, 0.8):
            for z in (-0.36, 0.36):
                m.box((x, 0.04, z), (0.06, 0.08, 0.06), DARK_WOOD)
    return single("Sofa", build)


def wardrobe():
    # 1 m along X, 0.6 deep, 2 m tall, doors on +Z.
    def build(m):
        m.box((0, 1.0, 0), (1.0, 2.0, 0.6), WOOD)
        m.box((0, 2.02, 0), (1.06, 0.05, 0.64), DARK_WOOD)
        for x in (-0.245, 0.245):
            m.box((x, 1.05, 0.305), (0.47, 1.8, 0.012), LIGHT_WOOD)
            m.box((x * 0.15, 1.05, 0.32), (0.02, 0.16, 0.02), BRASS)
        m.box((0, 0.04, 0.29), (1.0, 0.08, 0.04), DARK_WOOD)
    return single("Wardrobe", build)


def bookcase():
    # 1 m along X, 0.35 deep, 1.8 m tall, open on +Z.
    def build(m):
        m.box((0, 0.9, -0.165), (1.0, 1.8, 0.02), DARK_WOOD)
        for x in (-0.485, 0.485):
            m.box((x, 0.9, 0), (0.03, 1.8, 0.35), WOOD)
        colours = [FABRIC_RED, FABRIC_BLUE, FABRIC_GREEN, (0.8, 0.7, 0.4), (0.5, 0.3, 0.5), (0.85, 0.85, 0.8)]
        for s, y in enumerate((0.02, 0.46, 0.9, 1.34, 1.78)):
            m.box((0, y, 0), (0.94, 0.03, 0.33), WOOD)
            if y > 1.7:
                continue
            # Runs of books of one colour and height: a few boxes a shelf, not one a book.
            x = -0.45
            k = 0
            while x < 0.38:
                w = 0.12 + 0.06 * ((k * 7 + s * 3) % 3)
                h = 0.28 + 0.04 * ((k * 5 + s) % 3)
                w = min(w, 0.45 - x)
                m.box((x + w / 2, y + 0.015 + h / 2, 0.02), (w, h, 0.24), colours[(k + s) % len(colours)])
                x += w + 0.01
                k += 1
    return single("Bookcase", build)


def shelf():
    # A wall shelf 1 m long, 0.25 deep, its underside at the origin's height.
    def build(m):
        m.box((0, 0.015, 0), (1.0, 0.03, 0.25), LIGHT_WOOD)
        for x in (-0.4, 0.4):
            m.box((x, -0.08, -0.1), (0.03, 0.16, 0.03), DARK_STEEL)
        m.cylinder((-0.25, 0.1, 0), 0.05, 0.14, (0.8, 0.3, 0.25), segments=8)
        m.box((0.15, 0.12, 0), (0.25, 0.18, 0.16), (0.85, 0.8, 0.6))
    return single("Shelf", build)


def kitchen_unit():
    # A kitchen counter unit 1 m along X, 0.6 deep, 0.9 tall, doors on +Z.
    def build(m):
        m.box((0, 0.45, -0.02), (1.0, 0.82, 0.56), (0.9, 0.9, 0.88))
        m.box((0, 0.88, 0), (1.02, 0.04, 0.62), (0.30, 0.30, 0.32))
        m.box((0, 0.04, 0.24), (1.0, 0.08, 0.04), (0.25, 0.25, 0.27))
        for x in (-0.245, 0.245):
            m.box((x, 0.46, 0.265), (0.47, 0.72, 0.012), (0.95, 0.95, 0.93))
            m.box((x * 0.2, 0.7, 0.28), (0.12, 0.02, 0.02), STEEL)
    return single("KitchenUnit", build)


def sink_unit():
    def build(m):
        m.box((0, 0.45, -0.02), (1.0, 0.82, 0.56), (0.9, 0.9, 0.88))
        m.box((0, 0.88, 0), (1.02, 0.04, 0.62), STEEL)
        m.box((0, 0.885, 0.02), (0.5, 0.02, 0.38), (0.45, 0.47, 0.5))
        m.box((0, 1.0, -0.24), (0.04, 0.2, 0.04), STEEL)
        m.box((0, 1.1, -0.16), (0.04, 0.04, 0.18), STEEL)
        for x in (-0.245, 0.245):
            m.box((x, 0.46, 0.265), (0.47, 0.72, 0.012), (0.95, 0.95, 0.93))
    return single("SinkUnit", build)


def stove():
    def build(m):
        m.box((0, 0.45, -0.02), (0.6, 0.82, 0.56), WHITE)
        m.box((0, 0.88, 0), (0.6, 0.04, 0.6), (0.12, 0.12, 0.13))
        for x in (-0.14, 0.14):
            for z in (-0.13, 0.13):
                m.cylinder((x, 0.905, z), 0.09, 0.01, (0.3, 0.3, 0.32), segments=10)
        m.box((0, 0.42, 0.265), (0.5, 0.5, 0.012), (0.15, 0.15, 0.17))
        m.box((0, 0.72, 0.28), (0.4, 0.02, 0.02), STEEL)
    return single("Stove", build)


def fridge():
    def build(m):
        m.box((0, 0.9, 0), (0.7, 1.8, 0.65), (0.93, 0.94, 0.95))
        m.box((0, 1.2, 0.33), (0.66, 0.01, 0.012), (0.6, 0.6, 0.62))
        m.box((0.28, 1.45, 0.34), (0.03, 0.3, 0.03), STEEL)
        m.box((0.28, 0.9, 0.34), (0.03, 0.3, 0.03), STEEL)
    return single("Fridge", build)


def bath():
    # 1.7 m along X, 0.75 wide, 0.55 tall, open on top.
    def build(m):
        white = (0.96, 0.96, 0.97)
        m.box((0, 0.03, 0), (1.7, 0.06, 0.75), white)
        m.box((0, 0.3, 0.35), (1.7, 0.5, 0.05), white)
        m.box((0, 0.3, -0.35), (1.7, 0.5, 0.05), white)
        m.box((0.825, 0.3, 0), (0.05, 0.5, 0.65), white)
        m.box((-0.825, 0.3, 0), (0.05, 0.5, 0.65), white)
        m.box((0, 0.3, 0), (1.6, 0.02, 0.65), (0.55, 0.75, 0.85))  # water
        m.box((-0.78, 0.7, 0), (0.04, 0.25, 0.04), STEEL)
        m.box((-0.72, 0.8, 0), (0.14, 0.03, 0.03), STEEL)
    return single("Bath", build)


def lamp():
    # A floor lamp; its shade glows (drawn unlit by its renderer's choice).
    def build(m):
        m.cylinder((0, 0.02, 0), 0.16, 0.04, DARK_STEEL, segments=10)
        m.cylinder((0, 0.75, 0), 0.015, 1.46, DARK_STEEL, segments=6, top=False, bottom=False)
        m.cylinder((0, 1.55, 0), 0.24, 0.3, (0.98, 0.9, 0.7), segments=10, radius2=0.15)
    return single("Lamp", build)


def ceiling_lamp():
    # Hangs from its origin on the ceiling.
    def build(m):
        m.cylinder((0, -0.2, 0), 0.008, 0.4, DARK_STEEL, segments=4, top=False, bottom=False)
        m.cylinder((0, -0.48, 0), 0.28, 0.18, (0.98, 0.94, 0.8), segments=12, radius2=0.08)
        m.sphere((0, -0.52, 0), 0.07, (1.0, 0.98, 0.85), segments=6, rings=4)
    return single("CeilingLamp", build)


def plant():
    def build(m):
        m.cylinder((0, 0.18, 0), 0.14, 0.36, TERRACOTTA, segments=10, radius2=0.18)
        m.cylinder((0, 0.355, 0), 0.16, 0.01, (0.3, 0.2, 0.12), segments=10)
        for i, (x, z, h) in enumerate(((0, 0, 0.75), (0.1, 0.05, 0.6), (-0.08, 0.08, 0.65), (0.03, -0.1, 0.55))):
            m.sphere((x, 0.36 + h, z), 0.17 - 0.02 * i, LEAF if i % 2 == 0 else LEAF_DARK, segments=6, rings=4)
            m.cylinder((x * 0.5, 0.36 + h / 2, z * 0.5), 0.012, h, (0.3, 0.4, 0.2), segments=4, top=False, bottom=False)
    return single("Plant", build)


def rug():
    # 2 x 1.4 m, a few millimetres thick, border and a medallion.
    def build(m):
        m.box((0, 0.004, 0), (2.0, 0.008, 1.4), (0.55, 0.16, 0.16))
        m.box((0, 0.009, 0), (1.8, 0.002, 1.2), (0.72, 0.52, 0.30))
        m.box((0, 0.011, 0), (1.7, 0.002, 1.1), (0.50, 0.14, 0.15))
        m.box((0, 0.013, 0), (0.5, 0.002, 0.5), (0.78, 0.60, 0.34), turn=45)
    return single("Rug", build)


def picture():
    # Hangs on a wall facing +Z, its centre at the origin.
    def build(m):
        m.box((0, 0, 0), (0.8, 0.6, 0.03), (0.55, 0.42, 0.2))
        m.box((0, 0, 0.016), (0.68, 0.48, 0.002), (0.55, 0.72, 0.88))  # sky
        m.box((0, -0.12, 0.018), (0.68, 0.24, 0.002), (0.35, 0.55, 0.3))  # hills
        m.box((0.18, 0.1, 0.019), (0.1, 0.1, 0.002), (0.98, 0.88, 0.4))  # sun
    return single("Picture", build)


# ---- garden ----

def tree():
    def build(m):
        m.cylinder((0, 1.1, 0), 0.16, 2.2, BARK, segments=8, radius2=0.11)
        for x, y, z, r, c in ((0, 2.6, 0, 1.0, LEAF), (0.55, 2.2, 0.2, 0.7, LEAF_DARK), (-0.5, 2.3, -0.25, 0.7, LEAF_DARK),
                              (0.1, 3.25, -0.1, 0.7, LEAF)):
            m.sphere((x, y, z), r, c, segments=7, rings=4)
    return single("Tree", build)


def bush():
    def build(m):
        for x, y, z, r, c in ((0, 0.42, 0, 0.5, LEAF), (0.3, 0.32, 0.1, 0.36, LEAF_DARK), (-0.28, 0.32, -0.1, 0.38, LEAF_DARK)):
            m.sphere((x, y, z), r, c, segments=6, rings=4, squash=(1, 0.85, 1))
    return single("Bush", build)


def garden_gate():
    # The garden gate that is "Home": 1.6 m wide between two posts, a lantern on each.
    def build(m):
        white = (0.92, 0.92, 0.88)
        for x in (-0.9, 0.9):
            m.box((x, 0.75, 0), (0.16, 1.5, 0.16), white)
            m.box((x, 1.55, 0), (0.2, 0.1, 0.2), white)
            m.box((x, 1.72, 0), (0.12, 0.22, 0.12), (1.0, 0.86, 0.45))
        for y in (0.35, 1.0):
            m.box((-0.4, y, 0), (0.72, 0.08, 0.05), white)
            m.box((0.4, y, 0), (0.72, 0.08, 0.05), white)
        for i in range(8):
            x = -0.72 + i * 0.206 + (0.04 if i >= 4 else 0)
            m.box((x, 0.65, 0), (0.07, 1.0 + 0.1 * (1 - abs(i - 3.5) / 3.5), 0.04), white)
    return single("GardenGate", build)


# ---- things to pick up, switch and set off ----

def key():
    # Lies flat, about 0.16 m long; white so the key's colour tints it.
    def build(m):
        white = (1, 1, 1)
        m.cylinder((-0.05, 0, 0), 0.035, 0.012, white, segments=10)
        m.box((0.03, 0, 0), (0.12, 0.012, 0.016), white)
        m.box((0.075, 0, 0.018), (0.018, 0.012, 0.024), white)
        m.box((0.05, 0, 0.015), (0.012, 0.012, 0.018), white)
    return single("Key", build)


def food():
    # A loaf and a cheese wedge on a board.
    def build(m):
        m.box((0, 0.01, 0), (0.34, 0.02, 0.22), LIGHT_WOOD)
        m.sphere((-0.05, 0.07, 0), 0.1, (0.80, 0.55, 0.25), segments=8, rings=4, squash=(1.3, 0.55, 0.8))
        m.box((0.11, 0.05, 0.03), (0.09, 0.06, 0.08), (0.98, 0.84, 0.36), turn=20)
    return single("Food", build)


def loot():
    # A small treasure chest.
    def build(m):
        m.box((0, 0.12, 0), (0.4, 0.24, 0.28), (0.50, 0.30, 0.14))
        m.box((0, 0.28, 0), (0.4, 0.1, 0.28), (0.56, 0.34, 0.16))
        for x in (-0.16, 0.16):
            m.box((x, 0.17, 0), (0.03, 0.35, 0.29), BRASS)
        m.box((0, 0.2, 0.145), (0.06, 0.08, 0.01), BRASS)
        m.box((0, 0.335, 0), (0.3, 0.02, 0.2), (0.98, 0.82, 0.25))  # gold showing at the lid
    return single("Loot", build)


def trap():
    # A sprung jaw trap, 0.3 m across, open.
    def build(m):
        m.cylinder((0, 0.01, 0), 0.15, 0.02, DARK_STEEL, segments=10)
        m.box((0, 0.025, 0), (0.08, 0.01, 0.08), STEEL)
        for side in (-1, 1):
            for i in range(5):
                x = -0.1 + i * 0.05
                m.box((x, 0.05, 0.14 * side), (0.02, 0.05, 0.01), STEEL)
            m.box((0, 0.025, 0.14 * side), (0.26, 0.012, 0.012), STEEL)
    return single("Trap", build)


def crate():
    # The thing a player throws: a small crate, 0.25 m.
    def build(m):
        m.box((0, 0, 0), (0.25, 0.25, 0.25), LIGHT_WOOD)
        for y in (-0.1, 0.1):
            m.box((0, y, 0), (0.26, 0.03, 0.26), WOOD)
        for x in (-0.1, 0.1):
            m.box((x, 0, 0), (0.03, 0.26, 0.262), WOOD)
    return single("Crate", build)


def alarm_box():
    # Wall-mounted alarm box, its back at the origin, facing +Z.
    def build(m):
        m.box((0, 0, 0.05), (0.36, 0.46, 0.1), (0.88, 0.88, 0.86))
        m.box((0, 0.12, 0.102), (0.24, 0.12, 0.01), (0.12, 0.14, 0.12))
        m.box((0, 0.12, 0.105), (0.2, 0.06, 0.005), (0.35, 0.95, 0.45))
        m.cylinder((0, -0.1, 0.11), 0.06, 0.03, (0.9, 0.15, 0.1), axis="z", segments=10)
        m.box((0, 0.2, 0.1), (0.05, 0.05, 0.02), (1.0, 0.2, 0.15))
    return single("AlarmBox", build)


def switch_box():
    # The fuse or switch that goes into the alarm: a small box with a lever.
    def build(m):
        m.box((0, 0.08, 0), (0.18, 0.16, 0.1), (0.95, 0.75, 0.15))
        m.box((0, 0.17, 0), (0.04, 0.08, 0.04), DARK_STEEL)
        m.box((0, 0.08, 0.051), (0.1, 0.04, 0.005), (0.15, 0.15, 0.15))
    return single("Switch", build)


MODELS = {
    "guard": guard, "hands": hands, "door": door_leaf, "door_frame": door_frame, "padlock": padlock,
    "lock": standalone_lock, "window": window_frame, "broken_pane": broken_pane, "bed": bed, "table": table, "chair": chair, "sofa": sofa,
    "wardrobe": wardrobe, "bookcase": bookcase, "shelf": shelf, "kitchen_unit": kitchen_unit, "sink_unit": sink_unit,
    "stove": stove, "fridge": fridge, "bath": bath, "lamp": lamp, "ceiling_lamp": ceiling_lamp, "plant": plant,
    "rug": rug, "picture": picture, "tree": tree, "bush": bush, "garden_gate": garden_gate, "key": key, "food": food,
    "loot": loot, "trap": trap, "crate": crate, "alarm_box": alarm_box, "switch": switch_box,
}

# The animals live in their own file: scripts/make-animals.py poses them from the same sizes.
from animals import MODELS as ANIMALS  # noqa: E402
MODELS.update(ANIMALS)

# The fans, beacons, birds and clouds that only move to make a house feel lived in.
from decorations import MODELS as DECORATIONS  # noqa: E402
MODELS.update(DECORATIONS)
