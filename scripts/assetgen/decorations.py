"""Things that move only to make a house feel lived in: the ceiling fan, the alarm
beacon, the bird flying over and the far cloud. Their templates keep one object per
part (the fan's rotor spins, the beacon swells, the wings flap), so each part is its
own mesh, centred on the part's object the way the template places it."""

from gltf import Mesh, Node

FAN_METAL = (0.30, 0.28, 0.26)
FAN_BRASS = (0.70, 0.56, 0.30)
FAN_WOOD = (0.55, 0.40, 0.26)
FAN_WOOD_DARK = (0.44, 0.31, 0.19)
FROSTED = (1.0, 0.95, 0.80)
BEACON_RED = (1.0, 0.12, 0.08)
BEACON_GLOW = (1.0, 0.55, 0.40)
BRACKET = (0.25, 0.25, 0.27)
FEATHER = (0.18, 0.18, 0.20)
FEATHER_DARK = (0.12, 0.12, 0.14)
FEATHER_LIGHT = (0.42, 0.42, 0.46)
BEAK = (0.85, 0.62, 0.20)
CLOUD = (1.0, 1.0, 1.0)
CLOUD_SHADE = (0.86, 0.87, 0.92)


def _meshes(*parts):
    nodes = []
    for name, build in parts:
        m = Mesh(name)
        build(m)
        nodes.append(Node(name, (0, 0, 0), m))
    return nodes


def ceiling_fan():
    # FanRod: 0.7 m down-rod centred on its object, the ceiling 0.35 m below its top
    # (a cup covers the hole). FanHub: the motor, its four blade irons reaching out
    # along +-X and +-Z. FanBulb: the glass bowl under the motor. FanBlade: one
    # 0.66 m blade centred on its object, alike at both ends, since the rotor turns
    # two of the four blades round to face the other way.
    def rod(m):
        m.cylinder((0, 0, 0), 0.018, 0.7, FAN_METAL, segments=6, top=False, bottom=False)
        m.cylinder((0, 0.3, 0), 0.03, 0.1, FAN_METAL, segments=8, radius2=0.08)
        m.cylinder((0, -0.33, 0), 0.03, 0.04, FAN_BRASS, segments=8)

    def hub(m):
        m.cylinder((0, 0.02, 0), 0.1, 0.08, FAN_METAL, segments=12, radius2=0.07)
        m.cylinder((0, -0.04, 0), 0.1, 0.04, FAN_BRASS, segments=12)
        for turn in (0, 90):
            m.box((0, 0.0, 0), (0.34, 0.012, 0.035), FAN_METAL, turn=turn)

    def bulb(m):
        m.sphere((0, 0, 0), 0.08, FROSTED, segments=10, rings=5, squash=(1, 0.75, 1))

    def blade(m):
        m.box((0, 0, 0), (0.56, 0.015, 0.14), FAN_WOOD)
        for x in (-0.28, 0.28):
            m.cylinder((x, 0, 0), 0.07, 0.015, FAN_WOOD, segments=10)
        m.box((0, 0.008, 0), (0.5, 0.002, 0.1), FAN_WOOD_DARK)

    return _meshes(("FanRod", rod), ("FanHub", hub), ("FanBulb", bulb), ("FanBlade", blade))


def beacon():
    # BeaconBracket: the 0.3 m arm out of the wall (+Z into the room) with the dome's
    # foot at its front end. BeaconDome: the red glass round its lamp, centred on its
    # object so it swells about its middle.
    def bracket(m):
        m.box((0, 0, 0), (0.08, 0.08, 0.3), BRACKET)
        m.box((0, 0, -0.14), (0.18, 0.18, 0.02), BRACKET)
        m.cylinder((0, -0.06, 0.2), 0.085, 0.04, BRACKET, segments=12)
        m.box((0, -0.04, 0.1), (0.05, 0.05, 0.12), BRACKET)

    def dome(m):
        m.sphere((0, 0, 0), 0.08, BEACON_RED, segments=12, rings=6)
        m.sphere((0, 0.01, 0), 0.05, BEACON_GLOW, segments=8, rings=4)
        for turn in (0, 60, 120):
            m.box((0, 0, 0), (0.17, 0.01, 0.01), BRACKET, turn=turn)

    return _meshes(("BeaconBracket", bracket), ("BeaconDome", dome))


def flying_bird():
    # A dark bird seen from below, beak towards +Z. The wings are their own meshes
    # (WingL out along -X, WingR along +X, each centred on its feathers' object 0.3 m
    # out from the shoulder) since the controller flaps them.
    def body(m):
        m.sphere((0, 0, 0), 0.5, FEATHER, segments=10, rings=6, squash=(0.16, 0.14, 0.38))
        m.sphere((0, -0.02, 0.03), 0.5, FEATHER_LIGHT, segments=8, rings=5, squash=(0.12, 0.09, 0.28))

    def head(m):
        m.sphere((0, 0, 0), 0.05, FEATHER, segments=8, rings=5)
        m.cylinder((0, -0.005, 0.065), 0.015, 0.04, BEAK, segments=6, axis="z", radius2=0.002)

    def tail(m):
        m.box((0, 0, 0), (0.12, 0.02, 0.12), FEATHER_DARK)
        m.box((-0.03, 0.004, -0.03), (0.07, 0.018, 0.07), FEATHER)

    def wing(side):
        def build(m):
            m.box((-0.15 * side, 0, 0.02), (0.3, 0.02, 0.2), FEATHER)
            m.box((0.1 * side, 0, -0.005), (0.2, 0.018, 0.15), FEATHER)
            for i in range(4):
                m.box(((0.2 + 0.025 * i) * side, -0.001, -0.03 - 0.015 * i), (0.12, 0.014, 0.035), FEATHER_DARK,
                      turn=-20 * side)
        return build

    return _meshes(("BirdBody", body), ("BirdHead", head), ("BirdTail", tail), ("WingL", wing(-1)), ("WingR", wing(1)))


def cloud():
    # One puff of a cloud filling a 1 m box about its origin (a template scales it to
    # tens of metres), flat and shaded underneath, lumpy on top.
    def puff(m):
        m.sphere((0, 0.0, 0), 0.5, CLOUD, segments=14, rings=7, squash=(0.8, 0.8, 0.8))
        m.sphere((0, -0.1, 0), 0.5, CLOUD_SHADE, segments=14, rings=6, squash=(0.92, 0.6, 0.9))
        for x, y, z, r in ((0.25, 0.1, 0.1, 0.26), (-0.24, 0.06, -0.1, 0.27), (0.05, 0.2, -0.16, 0.25),
                           (-0.1, 0.2, 0.18, 0.24)):
            m.sphere((x, y, z), r, CLOUD, segments=10, rings=6)

    return _meshes(("CloudPuff", puff))


MODELS = {"ceiling_fan": ceiling_fan, "beacon": beacon, "flying_bird": flying_bird, "cloud": cloud}
