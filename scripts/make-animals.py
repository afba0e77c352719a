#!/usr/bin/env python3
"""Writes the animals' templates and animation controllers: a cat, a dog and a bird,
whose jointed models scripts/make-models.py makes (scripts/assetgen/animals.py), each
with poses for walking, eating, sleeping and sitting.

Every state of a controller keys every joint it moves, in the rest pose where the
state leaves a joint alone: the animator keeps whatever a joint last got, so a state
that forgot the legs would leave them folded after a nap.

    scripts/make-animals.py            # rewrites assets/templates/{Cat,Dog,Bird}.json
                                       # and assets/controllers/{Cat,Dog,Bird}.json
    scripts/make-animals.py /tmp/out   # the same under another assets folder
"""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "assetgen"))

import animals  # noqa: E402  (the models' sizes, which the poses must fit)


def r(v):
    return round(v, 4)


# ---------------------------------------------------------------- poses
# A pose maps a part's path to {"position"|"rotation"|"scale": [x, y, z]}. A clip is a
# list of (time, pose) keys; parts a pose leaves out keep the rest pose.

def merged(rest, pose):
    out = {path: dict(props) for path, props in rest.items()}
    for path, props in pose.items():
        out.setdefault(path, {}).update(props)
    return out


def clip(rest, keys, length, loop=True):
    """keys: [(time, pose)]; every bound part of the rest pose gets a track."""
    full = [(t, merged(rest, pose)) for t, pose in keys]
    tracks = []
    for path in rest:
        for prop in rest[path]:
            values = [(t, p[path][prop]) for t, p in full]
            # One key is enough for a part that does not move in this clip.
            if all(v == values[0][1] for _, v in values):
                values = values[:1]
            tracks.append({"path": path, "property": prop,
                           "keys": [{"time": r(t), "value": [r(c) for c in v]} for t, v in values]})
    return {"length": length, "loop": loop, "tracks": tracks}


def controller(rest, idle, walk, eat, sleep, sit):
    """Each pose argument: (keys, length)."""
    def state(name, keys_length, **extra):
        keys, length = keys_length
        s = {"name": name, "clip": clip(rest, keys, length)}
        s.update(extra)
        return s

    return {
        "parameters": [
            {"name": "WalkSpeed", "type": "float", "default": 0},
            {"name": "Eating", "type": "bool", "default": False},
            {"name": "Sleeping", "type": "bool", "default": False},
            {"name": "Sitting", "type": "bool", "default": False},
        ],
        "start": "Idle",
        "states": [
            state("Idle", idle),
            state("Walk", walk, speedParameter="WalkSpeed"),
            state("Eat", eat),
            state("Sleep", sleep),
            state("Sit", sit),
        ],
        "transitions": [
            {"from": "any", "to": "Sleep", "conditions": [{"parameter": "Sleeping", "is": True}], "duration": 1.0},
            {"from": "any", "to": "Eat", "conditions": [{"parameter": "Eating", "is": True}], "duration": 0.4},
            {"from": "any", "to": "Sit", "conditions": [{"parameter": "Sitting", "is": True}], "duration": 0.6},
            {"from": "Sleep", "to": "Idle", "conditions": [{"parameter": "Sleeping", "is": False}], "duration": 0.8},
            {"from": "Eat", "to": "Idle", "conditions": [{"parameter": "Eating", "is": False}], "duration": 0.4},
            {"from": "Sit", "to": "Idle", "conditions": [{"parameter": "Sitting", "is": False}], "duration": 0.6},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "WalkSpeed", "greater": 0.1}], "duration": 0.2},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "WalkSpeed", "less": 0.1}], "duration": 0.2},
        ],
    }


# ---------------------------------------------------------------- four legs
class Quadruped:
    """Poses for a four-legged model of scripts/assetgen/animals.py: the body's joint is
    its middle; the legs hang from joints under it, so turning a leg about x swings it
    (positive: the foot goes back)."""

    def __init__(self, model, tail_rest, walk, run, radius):
        self.m = model
        self.name, self.girth, self.length, self.leg = model.name, model.girth, model.length, model.leg
        self.stand = model.stand
        self.tail = {"rest": tail_rest}
        self.walk, self.run, self.radius = walk, run, radius

    # Lying down puts the body's underside on the floor.
    def lying(self):
        return self.girth / 2

    def rest(self):
        g, L = self.girth, self.length
        pose = {"Body": {"position": [0, self.stand, 0], "rotation": [0, 0, 0]},
                "Body/Torso": {"scale": [1, 1, 1]},
                "Body/Neck": {"position": list(self.m.neck), "rotation": [0, 0, 0]},
                "Body/TailRoot": {"rotation": list(self.tail["rest"])}}
        for leg in ("LegFL", "LegFR", "LegBL", "LegBR"):
            pose["Body/" + leg] = {"rotation": [0, 0, 0]}
        return pose

    def legs(self, front, back, right_offset=0):
        """front/back: x rotations of the left legs; the right ones take `right_offset`."""
        return {"Body/LegFL": {"rotation": [front, 0, 0]}, "Body/LegFR": {"rotation": [front + right_offset, 0, 0]},
                "Body/LegBL": {"rotation": [back, 0, 0]}, "Body/LegBR": {"rotation": [back + right_offset, 0, 0]}}

    def template(self, sounds, eat):
        return {
            "//": f"A {self.name.lower()}: wanders between the points a level gives it in wanderPoints (or stays in place with "
                  f"staysInPlace) and eats, sleeps and sits now and then. Its jointed model comes from scripts/make-models.py; "
                  f"this file from scripts/make-animals.py.",
            "name": self.name,
            "components": [
                {"type": "NavAgent", "fields": {"speed": self.walk, "acceleration": 8, "angularSpeed": 240,
                                                "radius": self.radius, "height": r(self.stand + self.girth)}},
                {"type": "AudioSource"},
                {"type": "Animator", "fields": {"controller": f"controllers/{self.name}.json"}},
                {"type": "AnimalsAI", "fields": {"walkSpeed": self.walk, "runSpeed": self.run,
                                                 "soundClips": sounds, "eatingClip": eat}},
                {"type": "ModelRenderer", "fields": {"model": f"models/{self.name.lower()}.gltf"}},
            ],
            "children": [shadow(self.length * 1.3)],
        }

    def sitting_body(self, pitch):
        """Body height and x rotation with the back end on the floor, nose up by `pitch`."""
        a = math.radians(-pitch)
        # Turning about x takes a point (y, z) to y cos a - z sin a; the back end's
        # lowest point is its cap's centre less the cap's radius.
        cap = -self.length / 2 + self.girth / 2
        low = -cap * math.sin(a) - self.girth / 2
        return -low, -pitch

    def controller(self, wag, sit_pitch, sleep_tail):
        rest = self.rest()
        T = "Body/TailRoot"
        tr = self.tail["rest"]
        stand = self.stand

        idle = ([(0, {T: {"rotation": [tr[0], -wag * 0.3, 0]}, "Body/Neck": {"rotation": [0, 0, 0]}}),
                 (1.5, {T: {"rotation": [tr[0], wag * 0.3, 0]}, "Body/Neck": {"rotation": [0, 12, 0]}}),
                 (3.0, {T: {"rotation": [tr[0], -wag * 0.3, 0]}, "Body/Neck": {"rotation": [4, -10, 0]}}),
                 (4.0, {T: {"rotation": [tr[0], -wag * 0.3, 0]}, "Body/Neck": {"rotation": [0, 0, 0]}})], 4.0)

        # One stride; the clip runs faster with the walking speed.
        s, bob = 26, self.leg * 0.06
        walk_len = 0.6 * self.walk
        walk = ([(0, merged(self.legs(s, -s, -2 * s), {"Body": {"position": [0, stand, 0]}, T: {"rotation": [tr[0] + 8, -wag, 0]}})),
                 (walk_len / 4, {"Body": {"position": [0, stand + bob, 0]}}),
                 (walk_len / 2, merged(self.legs(-s, s, 2 * s), {"Body": {"position": [0, stand, 0]}, T: {"rotation": [tr[0] + 8, wag, 0]}})),
                 (walk_len * 3 / 4, {"Body": {"position": [0, stand + bob, 0]}}),
                 (walk_len, merged(self.legs(s, -s, -2 * s), {"Body": {"position": [0, stand, 0]}, T: {"rotation": [tr[0] + 8, -wag, 0]}}))],
                walk_len)
        # Walk's in-between keys only move the body: fill in the legs by halves.
        for i in (1, 3):
            t, pose = walk[0][i]
            pose.update(self.legs(0, 0))

        # Eating: the front legs spread a little, the body tips forward, the head goes
        # down and nods.
        tip, low = 10, self.leg * 0.15
        eat_base = merged(self.legs(-tip - 14, -tip + 6), {"Body": {"position": [0, stand - low, 0], "rotation": [tip, 0, 0]}})
        eat = ([(0, merged(eat_base, {"Body/Neck": {"rotation": [55, 0, 0]}})),
                (0.35, merged(eat_base, {"Body/Neck": {"rotation": [68, 0, 0]}})),
                (0.7, merged(eat_base, {"Body/Neck": {"rotation": [55, 0, 0]}}))], 0.7)

        # Sleeping: lying on the floor, legs tucked under, head turned and down, tail
        # curled along the side, breathing slowly.
        lie = self.lying()
        sleep_base = merged(self.legs(-82, 82), {
            "Body": {"position": [0, lie, 0], "rotation": [0, 0, 0]},
            "Body/Neck": {"rotation": [28, 38, 0], "position": [0, self.girth * 0.1, self.length / 2 - self.girth * 0.2]},
            T: {"rotation": list(sleep_tail)}})
        sleep = ([(0, merged(sleep_base, {"Body/Torso": {"scale": [1, 1, 1]}})),
                  (1.6, merged(sleep_base, {"Body/Torso": {"scale": [1.05, 1, 1.05]}})),
                  (3.2, merged(sleep_base, {"Body/Torso": {"scale": [1, 1, 1]}}))], 3.2)

        # Sitting: back end on the floor, front legs straight, head level.
        y, pitch = self.sitting_body(sit_pitch)
        sit_pose = merged(self.legs(sit_pitch, sit_pitch - 85), {
            "Body": {"position": [0, r(y), 0], "rotation": [pitch, 0, 0]},
            "Body/Neck": {"rotation": [sit_pitch * 0.8, 0, 0]},
            T: {"rotation": [-100, 35, 0]}})
        sit = ([(0, sit_pose), (2.5, merged(sit_pose, {"Body/Neck": {"rotation": [sit_pitch * 0.8, 18, 0]}})),
                (5.0, sit_pose)], 5.0)
        return controller(rest, idle, walk, eat, sleep, sit)


def make_cat():
    return Quadruped(animals.cat(), tail_rest=(-28, 0, 0), walk=0.8, run=3.0, radius=0.25)


def make_dog():
    return Quadruped(animals.dog(), tail_rest=(-45, 0, 0), walk=1.2, run=4.0, radius=0.3)


def shadow(size):
    """The soft dark patch under an animal, as under the guards."""
    return {"name": "Shadow", "position": [0, 0.02, 0],
            "components": [{"type": "MeshRenderer", "fields": {"shape": "Plane", "size": [r(size * 0.7), 1, r(size)],
                            "color": [0, 0, 0, 0.5], "texture": "textures/blob_shadow.png", "lit": False}}]}


# ---------------------------------------------------------------- the bird
def make_bird():
    """A pigeon: it walks with the nodding head pigeons have, pecks, sits down on its
    legs and sleeps with its head sunk between its shoulders."""
    pigeon = animals.Pigeon()
    stand = pigeon.stand

    rest = {"Body": {"position": [0, stand, 0], "rotation": [0, 0, 0]},
            "Body/Torso": {"scale": [1, 1, 1]},
            "Body/Neck": {"position": list(pigeon.neck), "rotation": [0, 0, 0]},
            "Body/LegL": {"rotation": [0, 0, 0], "scale": [1, 1, 1]},
            "Body/LegR": {"rotation": [0, 0, 0], "scale": [1, 1, 1]}}

    def legs_at(a):
        return {"Body/LegL": {"rotation": [a, 0, 0]}, "Body/LegR": {"rotation": [-a, 0, 0]}}

    idle = ([(0, {"Body/Neck": {"rotation": [0, 0, 0]}}), (1.2, {"Body/Neck": {"rotation": [0, 35, 0]}}),
             (1.5, {"Body/Neck": {"rotation": [0, 35, 0]}}), (2.4, {"Body/Neck": {"rotation": [-10, -30, 0]}}),
             (3.0, {"Body/Neck": {"rotation": [0, 0, 0]}})], 3.0)
    # The nod: the head shoots forward and stays put while the body catches up.
    w = 0.35
    walk = ([(0, merged(legs_at(30), {"Body/Neck": {"position": [0, 0.05, 0.12]}})),
             (w / 2, merged(legs_at(-30), {"Body/Neck": {"position": [0, 0.05, 0.07]}})),
             (w, merged(legs_at(30), {"Body/Neck": {"position": [0, 0.05, 0.12]}}))], w)
    peck_low = {"Body": {"rotation": [20, 0, 0]}, "Body/Neck": {"rotation": [75, 0, 0], "position": [0, 0.03, 0.11]}}
    eat = ([(0, {"Body": {"rotation": [10, 0, 0]}}), (0.15, peck_low), (0.3, {"Body": {"rotation": [10, 0, 0]}}),
            (0.9, {"Body": {"rotation": [10, 0, 0]}})], 0.9)
    down = {"Body": {"position": [0, 0.075, 0]}, "Body/LegL": {"scale": [1, 0.15, 1]}, "Body/LegR": {"scale": [1, 0.15, 1]}}
    sleep_base = merged(down, {"Body/Neck": {"position": [0, 0.02, 0.05], "rotation": [0, 150, 0]}})
    sleep = ([(0, sleep_base), (1.5, merged(sleep_base, {"Body/Torso": {"scale": [1.08, 1.08, 1.04]}})), (3.0, sleep_base)], 3.0)
    sit_base = merged(down, {"Body/Torso": {"scale": [1.06, 1.04, 1.0]}})
    sit = ([(0, sit_base), (2.0, merged(sit_base, {"Body/Neck": {"rotation": [0, -40, 0]}})), (4.0, sit_base)], 4.0)

    template = {
        "//": "A pigeon: wanders between the points a level gives it in wanderPoints (or stays in place with "
              "staysInPlace), pecks, sits and sleeps. Its jointed model comes from scripts/make-models.py; this file "
              "from scripts/make-animals.py.",
        "name": "Bird",
        "components": [
            {"type": "NavAgent", "fields": {"speed": 0.7, "acceleration": 6, "angularSpeed": 300, "radius": 0.15, "height": 0.3}},
            {"type": "AudioSource"},
            {"type": "Animator", "fields": {"controller": "controllers/Bird.json"}},
            {"type": "AnimalsAI", "fields": {"walkSpeed": 0.7, "runSpeed": 1.8,
                                             "soundClips": ["sounds/bird_coo.ogg"], "eatingClip": "sounds/bird_peck.ogg"}},
            {"type": "ModelRenderer", "fields": {"model": "models/bird.gltf"}},
        ],
        "children": [shadow(0.36)],
    }
    return template, controller(rest, idle, walk, eat, sleep, sit)


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(doc, indent=1)
    # Vectors and colours on one line each, as in the hand-written assets.
    text = re.sub(r"\[\s*(-?[\d.e-]+(?:,\s*-?[\d.e-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    # A key frame on one line.
    text = re.sub(r"\{\s*(\"time\": [^,]+),\s*(\"value\": \[[^\]]*\])\s*\}", r"{\1, \2}", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    if len(sys.argv) > 2:
        sys.exit("usage: make-animals.py [assets-folder]")
    assets = sys.argv[1] if len(sys.argv) == 2 else os.path.join(ROOT, "assets")
    cat, dog = make_cat(), make_dog()
    write(os.path.join(assets, "templates/Cat.json"),
          cat.template(["sounds/cat_purr.ogg", "sounds/cat_meow.ogg"], "sounds/animal_lap.ogg"))
    write(os.path.join(assets, "controllers/Cat.json"), cat.controller(wag=10, sit_pitch=32, sleep_tail=(-95, 70, 0)))
    write(os.path.join(assets, "templates/Dog.json"),
          dog.template(["sounds/dog_pant.ogg", "sounds/dog_bark.ogg"], "sounds/animal_lap.ogg"))
    write(os.path.join(assets, "controllers/Dog.json"), dog.controller(wag=35, sit_pitch=40, sleep_tail=(-95, 60, 0)))
    bird, bird_controller = make_bird()
    write(os.path.join(assets, "templates/Bird.json"), bird)
    write(os.path.join(assets, "controllers/Bird.json"), bird_controller)
    print("wrote the cat, the dog and the bird to " + assets)


if __name__ == "__main__":
    main()
