"""The animals: a cat, a dog and a pigeon, jointed so an animation controller can pose
them. Each joint is a node whose origin is the joint (the body's middle, the neck, the
tail's root, the top of each leg); the nodes carry no rotation of their own, the
controllers written by scripts/make-animals.py turn them. Origins stand on the floor.

The sizes here are the ones scripts/make-animals.py poses: it imports them."""

from gltf import Mesh, Node


def _mesh(name, build):
    m = Mesh(name)
    build(m)
    return m


class Quadruped:
    """A body on four legs, a head on a neck at the front and a tail at the back."""

    def __init__(self, name, girth, length, leg, coat, light, ear_inner, eye, nose, head, tail):
        self.name, self.girth, self.length, self.leg = name, girth, length, leg
        self.coat, self.light, self.ear_inner, self.eye, self.nose = coat, light, ear_inner, eye, nose
        self.head, self.tail = head, tail
        self.hip = -girth * 0.3               # leg joints below the body's middle
        self.stand = leg - self.hip           # the body's middle above the floor, standing
        self.legX = girth * 0.32
        self.legZ = length / 2 - girth * 0.45
        self.neck = (0, girth * 0.25, length / 2 - girth * 0.2)
        self.tail_root = (0, girth * 0.2, -length / 2 + girth * 0.25)

    def model(self):
        g, L, leg = self.girth, self.length, self.leg
        r = g / 2

        def torso(m):
            # A capsule lying along Z, a paler belly under it.
            m.cylinder((0, 0, 0), r, L - g, self.coat, segments=10, axis="z", top=False, bottom=False)
            for z in (-(L - g) / 2, (L - g) / 2):
                m.sphere((0, 0, z), r, self.coat, segments=10)
            m.cylinder((0, -g * 0.14, 0), r * 0.8, (L - g) * 0.9, self.light, segments=8, axis="z")

        def one_leg(m):
            m.cylinder((0, -leg / 2, 0), g * 0.14, leg, self.coat, segments=6)
            m.sphere((0, -leg + g * 0.08, g * 0.06), g * 0.2, self.light, segments=6, rings=4, squash=(0.85, 0.5, 1))

        def tail(m):
            t = self.tail
            m.cylinder((0, t["length"] / 2, 0), t["thick"] / 2, t["length"], self.coat, segments=6)
            m.sphere((0, t["length"], 0), t["thick"] * 0.6, t.get("tip", self.coat), segments=6, rings=4)

        legs = [Node(n, (x * self.legX, self.hip, z * self.legZ), _mesh(n, one_leg))
                for n, x, z in (("LegFL", -1, 1), ("LegFR", 1, 1), ("LegBL", -1, -1), ("LegBR", 1, -1))]
        head = Node("Head", self.head["at"], _mesh("Head", lambda m: self.head["build"](self, m)))
        body = Node("Body", (0, self.stand, 0), None, [
            Node("Torso", (0, 0, 0), _mesh("Torso", torso)),
            Node("Neck", self.neck, None, [head]),
            Node("TailRoot", self.tail_root, _mesh("Tail", tail))] + legs)
        return [body]


def _cat_head(q, m):
    g = q.girth
    m.sphere((0, 0, 0), g * 0.42, q.coat, segments=10, rings=6, squash=(1, 0.92, 0.95))
    for side in (-1, 1):
        x = side * g * 0.24
        m.cylinder((x, g * 0.42, -g * 0.02), g * 0.13, g * 0.26, q.coat, segments=4, radius2=0.0)  # ear
        m.cylinder((x, g * 0.41, g * 0.02), g * 0.08, g * 0.18, q.ear_inner, segments=4, radius2=0.0)
        m.sphere((side * g * 0.17, g * 0.06, g * 0.35), g * 0.065, q.eye, segments=6, rings=4, squash=(1, 1.2, 0.5))
        m.box((side * g * 0.32, -g * 0.15, g * 0.4), (g * 0.4, g * 0.012, g * 0.012), (0.25, 0.2, 0.18),
              turn=side * 10)  # whiskers
    m.sphere((0, -g * 0.14, g * 0.34), g * 0.2, q.light, segments=8, rings=4, squash=(1, 0.68, 0.62))  # muzzle
    m.sphere((0, -g * 0.06, g * 0.47), g * 0.05, q.nose, segments=6, rings=4)


def _dog_head(q, m):
    g = q.girth
    m.box((0, 0, 0), (g * 0.78, g * 0.7, g * 0.72), q.coat)
    m.box((0, -g * 0.12, g * 0.42), (g * 0.4, g * 0.32, g * 0.5), q.light)  # snout
    m.box((0, -g * 0.02, g * 0.68), (g * 0.18, g * 0.13, g * 0.1), q.nose)
    m.box((0, -g * 0.3, g * 0.55), (g * 0.14, g * 0.02, g * 0.14), (0.85, 0.35, 0.4))  # tongue
    for side in (-1, 1):
        m.box((side * g * 0.42, -g * 0.1, -g * 0.02), (g * 0.12, g * 0.5, g * 0.3), q.ear_inner)  # floppy ears
        m.box((side * g * 0.15, g * 0.1, g * 0.36), (g * 0.1, g * 0.1, g * 0.02), q.eye)


def cat():
    g = 0.22
    return Quadruped(
        "Cat", girth=g, length=0.56, leg=0.2,
        coat=(0.86, 0.52, 0.22), light=(0.96, 0.9, 0.82), ear_inner=(0.9, 0.6, 0.6), eye=(0.3, 0.7, 0.25),
        nose=(0.85, 0.45, 0.5),
        head={"at": (0, g * 0.45, g * 0.3), "build": _cat_head},
        tail={"thick": 0.04, "length": 0.36, "tip": (0.96, 0.9, 0.82)})


def dog():
    g = 0.3
    return Quadruped(
        "Dog", girth=g, length=0.78, leg=0.36,
        coat=(0.58, 0.4, 0.24), light=(0.85, 0.72, 0.55), ear_inner=(0.3, 0.2, 0.13), eye=(0.08, 0.06, 0.05),
        nose=(0.08, 0.06, 0.06),
        head={"at": (0, g * 0.55, g * 0.3), "build": _dog_head},
        tail={"thick": 0.05, "length": 0.3})


class Pigeon:
    """Sizes of the pigeon: its body's middle stands 0.16 m up on legs 0.08 m long."""
    stand = 0.16
    leg = 0.08
    neck = (0, 0.05, 0.09)

    def model(self):
        grey, dark, light = (0.55, 0.57, 0.64), (0.32, 0.34, 0.4), (0.7, 0.72, 0.78)
        sheen, beak, legc, eye = (0.35, 0.55, 0.5), (0.9, 0.6, 0.3), (0.85, 0.35, 0.3), (0.95, 0.55, 0.2)
        leg = self.leg

        def torso(m):
            m.sphere((0, 0, 0), 0.135, grey, segments=10, rings=6, squash=(0.63, 0.56, 1))
            m.sphere((0, -0.01, 0.08), 0.07, light, segments=8, rings=4, squash=(1, 0.86, 0.86))  # chest
            for side in (-1, 1):
                m.box((side * 0.075, 0.02, -0.03), (0.025, 0.08, 0.19), dark, tilt=-8)  # wings
            m.box((0, 0.015, -0.16), (0.07, 0.015, 0.1), dark, tilt=-14)  # tail

        def throat(m):
            m.sphere((0, 0.01, 0), 0.05, sheen, segments=8, rings=4, squash=(0.9, 1, 0.9))

        def head(m):
            m.sphere((0, 0, 0), 0.045, dark, segments=8, rings=5)
            m.box((0, -0.008, 0.055), (0.02, 0.018, 0.045), beak, tilt=8)
            for side in (-1, 1):
                m.sphere((side * 0.035, 0.012, 0.02), 0.01, eye, segments=6, rings=4)

        def one_leg(m):
            m.cylinder((0, -leg / 2, 0), 0.007, leg, legc, segments=5)
            m.box((0, -leg + 0.004, 0.015), (0.03, 0.008, 0.05), legc)

        legs = [Node(n, (x * 0.035, -0.06, 0.01), _mesh(n, one_leg)) for n, x in (("LegL", -1), ("LegR", 1))]
        body = Node("Body", (0, self.stand, 0), None, [
            Node("Torso", (0, 0, 0), _mesh("Torso", torso)),
            Node("Neck", self.neck, _mesh("Throat", throat), [Node("Head", (0, 0.05, 0.03), _mesh("Head", head))])] + legs)
        return [body]


MODELS = {"cat": lambda: cat().model(), "dog": lambda: dog().model(), "bird": lambda: Pigeon().model()}
