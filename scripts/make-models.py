#!/usr/bin/env python3
"""Makes every model, texture and material of the game from the code in
scripts/assetgen/: assets/models/*.gltf (each with its buffer in a .bin beside it),
assets/textures/*.png (the inventory's pictures in assets/textures/icons/) and
assets/materials/*.json. Running it again writes the same files byte for byte.

    python3 scripts/make-models.py [--out ASSETS_DIR]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "assetgen"))

import gltf  # noqa: E402
import icons  # noqa: E402
import models  # noqa: E402
import textures  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder to write into")
    args = parser.parse_args()
    for sub in ("models", "textures", "textures/icons", "materials"):
        os.makedirs(os.path.join(args.out, sub), exist_ok=True)
    for name, build in sorted(models.MODELS.items()):
        gltf.write(os.path.join(args.out, "models", name + ".gltf"), build())
    for name, (fn, size) in sorted(textures.MATERIALS.items()):
        textures.write_png(os.path.join(args.out, "textures", name + ".png"), textures.draw(fn))
        with open(os.path.join(args.out, "materials", name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump({"texture": "textures/" + name + ".png", "size": size}, f, sort_keys=True)
            f.write("\n")
    rows, alpha = textures.blob_shadow()
    textures.write_png(os.path.join(args.out, "textures", "blob_shadow.png"), rows, alpha)
    rows, alpha = textures.edge_shade()
    textures.write_png(os.path.join(args.out, "textures", "edge_shade.png"), rows, alpha)
    rows, alpha = textures.light_pool()
    textures.write_png(os.path.join(args.out, "textures", "light_pool.png"), rows, alpha)
    rows, alpha = textures.goal_ring()
    textures.write_png(os.path.join(args.out, "textures", "goal_ring.png"), rows, alpha)
    for name, layers in sorted(icons.ICONS.items()):
        rows, alpha = icons.render(layers())
        textures.write_png(os.path.join(args.out, "textures", "icons", name + ".png"), rows, alpha)


if __name__ == "__main__":
    main()
