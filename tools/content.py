"""What the content tools share: writing an asset file in the form the engine reads and the tools compare."""
import json
import os


def write_json(assets, path, data):
    """Writes data as assets/PATH.json, making its folder."""
    full = os.path.join(assets, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


def component(kind, fields=None, cid=None):
    """A component entry: its type, its id when given, its fields when any."""
    made = {"type": kind}
    if cid is not None:
        made["id"] = cid
    if fields:
        made["fields"] = fields
    return made


def replace_or_append(objects, made):
    """Puts an object in the place of the one of its name, or at the end when there is none."""
    at = next((i for i, o in enumerate(objects) if o.get("name") == made["name"]), None)
    if at is None:
        objects.append(made)
    else:
        objects[at] = made


def add_screens(canvases, screens):
    """Puts screens under the scene's "Canvases" in place of their namesakes and lists each with the screen
    registry once (a screen's registered component is the one after its object's id)."""
    for screen in screens:
        replace_or_append(canvases.setdefault("children", []), screen)
    registry = next(c for c in canvases["components"] if c["type"] == "UICanvasManager")
    listed = registry["fields"].setdefault("allCanvases", [])
    for screen in screens:
        entry = {"ref": screen["id"] + 1}
        if entry not in listed:
            listed.append(entry)


def world_label(text_fields, size, cid=None):
    """The components of a label that stands in the world: a world-space canvas of size (in units of its
    object) turned to face the camera, and its text, whose font size is in those units too."""
    return [component("RectTransform", {"sizeDelta": list(size)}), component("Canvas", {"renderMode": "WorldSpace"}),
            component("CameraLookAt"), component("Text", text_fields, cid)]
