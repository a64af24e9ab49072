"""Writes a level file: the level node with the restaurant keys the
assembly reads, taken from the floor plan, and the spawn keys and day
descriptions, taken from the curve."""

import copy
from xml.etree import ElementTree

INDENT = "  "
MADE_BY = (" Made by tools/make_restaurants.py from the restaurant's floor plan"
           " (tools/restaurants/plans.py) and its curve (tools/restaurants/curve.py):"
           " change those, not this file. ")


def _integer(parent, name, value):
    ElementTree.SubElement(parent, "Integer", id=name, value=str(value))


def _placed(parent, entry, with_days):
    node = ElementTree.SubElement(parent, "Node", type=entry.type)
    if with_days:
        node.set("achieved_idx", entry.days)
    if entry.anchor:
        node.set("anchor", entry.anchor)
    node.set("x", str(entry.x))
    node.set("y", str(entry.y))
    return node


def level_document(curve, plan, background_section):
    root = ElementTree.Element("level")
    root.append(ElementTree.Comment(MADE_BY))
    level = ElementTree.SubElement(root, "Node", id=curve.name)
    ElementTree.SubElement(level, "String", id="background_image_section",
                           value=background_section)
    _integer(level, "shift_duration", curve.shift_duration)
    level.append(copy.deepcopy(curve.default_customer_composition))
    _integer(level, "groups_counter_ratio", curve.groups_counter_ratio)
    _integer(level, "people_come_in_start_delay", curve.people_come_in_start_delay)
    days = ElementTree.SubElement(level, "Vector", id="daysDescriptions")
    days.extend(copy.deepcopy(day) for day in curve.days)

    nodes = ElementTree.SubElement(level, "Vector", id="pathnodes")
    for node in plan.nodes:
        entry = ElementTree.SubElement(nodes, "Node", type=node.type, number=str(node.number),
                                       x=str(node.x), y=str(node.y))
        if node.appliance:
            entry.set("appliance1", node.appliance)
    paths = ElementTree.SubElement(level, "Vector", id="paths")
    for a, b in plan.paths:
        ElementTree.SubElement(paths, "Node", node1=str(a), node2=str(b))

    appliances = ElementTree.SubElement(level, "Vector", id="appliances")
    for appliance in plan.appliances:
        _placed(appliances, appliance, True)
    x, y = plan.register
    ElementTree.SubElement(level, "Node", id="OBJECT_REGISTER", x=str(x), y=str(y))
    decoration = ElementTree.SubElement(level, "Vector", id="decoration")
    for entry in plan.decorations:
        _placed(decoration, entry, False)
    tables = ElementTree.SubElement(level, "Vector", id="tables")
    for table in plan.tables:
        node = _placed(tables, table, True)
        node.set("mats", "true" if table.mats else "false")
    return root


def level_text(curve, plan, background_section):
    """The level file's bytes: UTF-8, two spaces a level, one line per key."""
    root = level_document(curve, plan, background_section)
    ElementTree.indent(root, INDENT)
    return (ElementTree.tostring(root, encoding="unicode") + "\n").encode("utf-8")
