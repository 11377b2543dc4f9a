#!/usr/bin/env python3
"""Writes meshes/Arrow: a flat arrow pointing along +z (a shaft and a head), one unit across each way, for
the guidance arrow. Deterministic. Run from anywhere; it writes under assets/."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import content  # noqa: E402

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
# The outline counter-clockwise seen from above: the shaft's foot, the head's barbs, the tip.
SHAFT_HALF, HEAD_BASE = 0.2, 0.05
OUTLINE = [(-SHAFT_HALF, -0.5), (SHAFT_HALF, -0.5), (SHAFT_HALF, HEAD_BASE), (0.5, HEAD_BASE), (0.0, 0.5),
           (-0.5, HEAD_BASE), (-SHAFT_HALF, HEAD_BASE)]
# The outline in triangles, each counter-clockwise: the shaft's two and the head.
FACES = [(0, 1, 2), (0, 2, 6), (3, 4, 5)]
TOP, BOTTOM = 0.5, -0.5


def arrow_mesh():
    vertices, normals, triangles = [], [], []
    for y, up in ((TOP, 1), (BOTTOM, -1)):
        first = len(vertices)
        vertices += [[x, y, z] for x, z in OUTLINE]
        normals += [[0, up, 0]] * len(OUTLINE)
        for a, b, c in FACES:
            # Wound as the engine's meshes are: the top face's triangles turn the other way round from above.
            triangles += [first + a, first + c, first + b] if up > 0 else [first + a, first + b, first + c]
    for k, (x0, z0) in enumerate(OUTLINE):
        x1, z1 = OUTLINE[(k + 1) % len(OUTLINE)]
        length = ((x1 - x0) ** 2 + (z1 - z0) ** 2) ** 0.5
        normal = [round((z1 - z0) / length, 4), 0, round(-(x1 - x0) / length, 4)]
        first = len(vertices)
        vertices += [[x0, BOTTOM, z0], [x0, TOP, z0], [x1, BOTTOM, z1], [x1, TOP, z1]]
        normals += [normal] * 4
        triangles += [first, first + 1, first + 2, first + 2, first + 1, first + 3]
    return {"vertices": vertices, "normals": normals, "triangles": triangles}


def main():
    content.write_json(ASSETS, "meshes/Arrow", arrow_mesh())


if __name__ == "__main__":
    main()
