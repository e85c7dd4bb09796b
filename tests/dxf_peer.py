"""The other side of the DXF tests: `list FILE` prints what ezdxf finds, `audit FILE` what it
finds wrong and the types in model space and in block B, `write FILE VERSION` draws."""

import sys

import ezdxf


def layer_states(drawing):
    head = drawing.layers.head
    if not head.has_extension_dict or "ACAD_LAYERSTATES" not in head.get_extension_dict():
        return {}
    return head.get_extension_dict()["ACAD_LAYERSTATES"]


def list_drawing(path):
    drawing = ezdxf.readfile(path)
    audit = drawing.audit()
    for finding in audit.errors + audit.fixes:
        print("audit:", finding.message)
    for name, state in layer_states(drawing).items():
        tags = [(tag.code, tag.value) for tag in state.tags if tag.code in (91, 8, 90, 62, 6)]
        print("layer state", state.dxftype(), name, *tags)
    for layer in drawing.layers:
        if layer.dxf.name != "Defpoints":  # ezdxf adds this one itself
            print("layer", layer.dxf.name, layer.dxf.color)
    for entity in drawing.modelspace():
        names = ("start", "end", "center", "radius", "end_angle", "location", "text", "name")
        facts = [entity.dxf.get(name) for name in names if entity.dxf.hasattr(name)]
        if entity.dxftype() == "LWPOLYLINE":
            facts += [tuple(map(float, vertex)) for vertex in entity.get_points("xyseb")]
        if entity.dxftype() == "INSERT":
            facts += [part.dxftype() for part in [*entity.block(), *entity.attribs]]
        if entity.has_xdata("Mine"):
            facts += [tag.value for tag in entity.get_xdata("Mine")]
        print(entity.dxftype(), entity.dxf.layer, *facts)


def audit_drawing(path):
    drawing = ezdxf.readfile(path)
    audit = drawing.audit()
    for finding in audit.errors + audit.fixes:
        print("audit:", finding.message)
    print(*[entity.dxftype() for entity in drawing.modelspace()])
    print(*[entity.dxftype() for entity in drawing.blocks.get("B")])


def write_drawing(path, version):
    drawing = ezdxf.new(version, setup=True)
    drawing.layers.add("Walls", color=3, linetype="DASHED")
    drawing.blocks.new("Nut").add_circle((0, 0), 1)
    space = drawing.modelspace()
    space.add_line((0.1, 2), (1e-7, 4, 5), dxfattribs={"layer": "Walls"})
    space.add_arc((1, 1), 2, 0, 90)
    space.add_text("Größe €")
    space.add_blockref("Nut", (5, 5)).add_attrib("SIZE", "M8")
    space.add_polyline2d([(0, 0), (1, 1)])
    if version != "R12":
        xdict = drawing.layers.head.new_extension_dict()
        states = xdict.dictionary.add_new_dict("ACAD_LAYERSTATES", hard_owned=True)
        states.add_xrecord("Night").reset(
            [(91, 2047), (8, "Walls"), (90, 1), (62, 5), (370, -3), (6, "DASHED"), (2, "Normal")]
        )
    drawing.saveas(path)


sys.stdout.reconfigure(encoding="utf-8")
commands = {"list": list_drawing, "audit": audit_drawing, "write": write_drawing}
commands[sys.argv[1]](*sys.argv[2:])
