"""What the map pictures are drawn from: the cities and scenarios of the
description files, their names in the texts and the photo places of the
properties, so that a picture always matches the data it stands for."""

import xml.etree.ElementTree as ElementTree
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"


def _entries(file, vector):
    root = ElementTree.parse(CONTENT / "data" / file).getroot()
    holder = root.find(f"./*[@id='{vector}']")
    return [entry for entry in holder if entry.get("id")]


def _child_value(entry, key):
    child = entry.find(f"./*[@id='{key}']")
    return None if child is None else child.get("value")


def _strings():
    root = ElementTree.parse(CONTENT / "properties" / "text.xml").getroot()
    return {e.get("id"): e.get("value") for e in root.iter("String")}


def cities():
    """(id, display name, skill reward) of each career city, in file order."""
    names = _strings()
    return [(e.get("id"), names[f"TEXT_CAREER_MAP_CITY_NAME_{e.get('id')}"],
             _child_value(e, "skill_reward"))
            for e in _entries("career_descriptions.xml", "career_descriptions")]


def scenarios():
    """(id, display name, slot) of each scenario, in file order."""
    names = _strings()
    return [(e.get("id"), names[f"TEXT_SCENARIO_MAP_CITY_NAME_{e.get('id')}"],
             int(_child_value(e, "slotnr")))
            for e in _entries("scenario_descriptions.xml", "scenario_descriptions")]


def property_integer(key):
    root = ElementTree.parse(CONTENT / "properties" / "default.xml").getroot()
    return int(root.find(f"./Integer[@id='{key}']").get("value"))


def photo_places():
    """The top left corners of the scenario map's four photo slots."""
    root = ElementTree.parse(CONTENT / "properties" / "default.xml").getroot()
    places = []
    for slot in range(1, 5):
        node = root.find(f"./Node[@id='SCENARIO_PHOTO_{slot}']")
        places.append(tuple(int(node.find(f"./Integer[@id='{axis}']").get("value"))
                            for axis in ("x", "y")))
    return places


def skill_levels():
    """The top level of each worker skill, from the people descriptions."""
    root = ElementTree.parse(CONTENT / "data" / "people_descriptions.xml").getroot()
    return {skill.get("id"): int(skill.find("./Integer[@id='levels']").get("value"))
            for skill in root.iter("WorkerSkill")}
