"""What every level holds, day by day: its appliances with the day each
comes, its tables, queues and decorations, its shift and spawn numbers, the
customers it draws and its day descriptions.

A first stand-in, tuned later: the career grows by group, the scenarios
hold everything from the first day and raise one day's target up to a cap.
"""

from dataclasses import dataclass, field
from xml.etree import ElementTree

CAREER_FOLDER = "career_game_level_descriptions"
SCENARIO_FOLDER = "scenario_game_level_descriptions"
EVERY_DAY = -1
CAREER_DAYS = 5


@dataclass
class Appliance:
    kind: str
    first_day: int


@dataclass
class Table:
    seats: int
    first_day: int


@dataclass
class LevelCurve:
    name: str
    folder: str
    group: int
    appliances: list
    tables: list
    queues: int
    decorations: list
    shift_duration: int
    groups_counter_ratio: int
    people_come_in_start_delay: int
    default_customer_composition: ElementTree.Element
    days: list = field(default_factory=list)


# The products each appliance offers, as the appliance descriptions list them.
PRODUCTS = {
    "COUNTER": ("SANDWICH", "SALAD"),
    "COFFEEMACHINE": ("CAPPU", "LATE", "TEA"),
    "BLENDER": ("BANANA", "STRAWBERRY"),
    "COOKYJAR": ("COOKIES",),
    "PIESJAR": ("PIE",),
    "SMALLSTOVE": ("TOMATO",),
    "STOVE": ("TOMATO", "PUMPKIN"),
}


def integer(parent, name, value):
    ElementTree.SubElement(parent, "Integer", id=name, value=str(value))


def composition(counter, groups):
    """counter: (person, frequency); groups: (frequency, members, items)."""
    node = ElementTree.Element("Node", id="default_customer_composition")
    eat_out = ElementTree.SubElement(node, "Vector", id="customers_eat_out")
    for person, frequency in counter:
        integer(ElementTree.SubElement(eat_out, "Node", id=person), "frequency", frequency)
    eat_in = ElementTree.SubElement(node, "Vector", id="customers_eat_in")
    for frequency, members, (least, most) in groups:
        group = ElementTree.SubElement(eat_in, "Node")
        integer(group, "frequency", frequency)
        people = ElementTree.SubElement(group, "Vector", id="customers")
        for member in members:
            ElementTree.SubElement(people, "Node", id=member)
        integer(group, "items_min", least)
        integer(group, "items_max", most)
    return node


def day(number, target, rate, products, counter_customers, groups):
    node = ElementTree.Element("Node")
    integer(node, "number", number)
    integer(node, "moneyTarget", target)
    integer(node, "customersTarget", max(1, target // 25))
    ElementTree.SubElement(node, "Double", id="rate", value=f"{rate:.2f}")
    if products:
        vector = ElementTree.SubElement(node, "Vector", id="ProductsAtStart")
        for product in products:
            entry = ElementTree.SubElement(vector, "Node")
            ElementTree.SubElement(entry, "String", id="type", value=product)
    periods = ElementTree.SubElement(node, "Vector", id="SpawnPeriods")
    for when, extra in ((0, 0), (50, 1)):
        period = ElementTree.SubElement(periods, "Node")
        integer(period, "when", when)
        integer(period, "maxCounterCustomers", counter_customers + extra)
        integer(period, "maxGroups", groups)
    return node


def new_products(appliances, number):
    made = []
    for appliance in appliances:
        if appliance.first_day == number:
            made += [p for p in PRODUCTS.get(appliance.kind, ()) if p not in made]
    return made


COUNTER_PEOPLE = (("OFFICE_WORKER", 5), ("STUDENT", 3), ("TOURIST", 2), ("BUILDER", 2))
PAIRS = ((3, ("OFFICE_WORKER", "STUDENT"), (2, 3)),)
FOURS = ((2, ("TOURIST", "TOURIST", "STUDENT", "BUILDER"), (3, 5)),)


# (name, group, appliances, tables, queues, decorations, base target)
CAREER = (
    ("VILLAGE", 0, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 3)),
     ((2, 1), (4, 4)), 2, ("PLANT", "PICTURE"), 120),
    ("TOWN_1", 1, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("SMALLSTOVE", 2), ("BLENDER", 4)),
     ((2, 1), (2, 3), (4, 5)), 2, ("PLANT", "PLANT"), 150),
    ("TOWN_2", 1, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("SINGLEOVEN", 1), ("COOKYJAR", 1),
                   ("BLENDER", 3)),
     ((2, 1), (4, 2), (2, 4)), 2, ("PICTURE", "PLANT"), 160),
    ("TOWN_3", 1, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("STOVE", 2), ("COOKYJAR", 1),
                   ("SINGLEOVEN", 1)),
     ((4, 1), (2, 2), (4, 4)), 2, ("AQUARIUM",), 170),
    ("SMALLCITY_1", 2, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("DOUBLEOVEN", 1),
                        ("COOKYJAR", 1), ("PIESJAR", 1), ("BLENDER", 3)),
     ((2, 1), (4, 1), (4, 3), (2, 5)), 3, ("PLANT", "AQUARIUM2"), 220),
    ("SMALLCITY_2", 2, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("STOVE", 1), ("PIESJAR", 2),
                        ("DOUBLEOVEN", 2), ("COOKYJAR", 2)),
     ((4, 1), (4, 1), (6, 4)), 3, ("PLANT", "PICTURE"), 230),
    ("SMALLCITY_3", 2, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("SMALLSTOVE", 1), ("BLENDER", 1),
                        ("COOKYJAR", 2), ("SINGLEOVEN", 2)),
     ((2, 1), (4, 1), (2, 2), (4, 4)), 3, ("AQUARIUM", "PLANT"), 240),
    ("BIGCITY", 3, (("COUNTER", 1), ("COFFEEMACHINE", 1), ("STOVE", 1), ("BLENDER", 1),
                    ("DOUBLEOVEN", 1), ("COOKYJAR", 1), ("PIESJAR", 1)),
     ((2, 1), (4, 1), (6, 1), (4, 3), (2, 5)), 3, ("PLANT", "PLANT", "AQUARIUM"), 300),
    ("TABLECITY", -1, (("COUNTER", 1), ("COFFEEMACHINE", 1)),
     ((2, 1), (4, 1), (6, 1)), 1, ("PLANT",), 150),
)

SCENARIOS = (
    ("MARKETHALL", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1), ("STOVE", 1),
                    ("DOUBLEOVEN", 1), ("COOKYJAR", 1), ("PIESJAR", 1)),
     ((2, 1), (2, 1), (4, 1), (4, 1), (2, 1), (2, 1)), 3, ("PLANT", "PLANT"), 400),
    ("HARBOUR", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("SMALLSTOVE", 1)),
     ((2, 1), (4, 1)), 2, ("AQUARIUM",), 250),
    ("CAMPUS", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1), ("COOKYJAR", 1),
                ("SINGLEOVEN", 1)),
     ((2, 1), (2, 1), (4, 1)), 2, ("PLANT",), 280),
    ("STATION", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("STOVE", 1)),
     ((4, 1), (4, 1)), 3, ("PICTURE",), 300),
    ("BEACH", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1), ("PIESJAR", 1),
               ("DOUBLEOVEN", 1), ("COOKYJAR", 1)),
     ((2, 1), (4, 1), (2, 1)), 2, ("PLANT", "PLANT"), 320),
    ("MUSEUM", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("PIESJAR", 1), ("DOUBLEOVEN", 1),
                ("COOKYJAR", 1)),
     ((4, 1), (6, 1)), 2, ("PICTURE", "AQUARIUM2"), 340),
    ("STADIUM", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("STOVE", 1), ("BLENDER", 1)),
     ((4, 1), (4, 1), (4, 1), (4, 1)), 3, ("PLANT",), 380),
    ("AIRPORT", (("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1), ("SMALLSTOVE", 1),
                 ("SINGLEOVEN", 1), ("COOKYJAR", 1)),
     ((2, 1), (4, 1), (6, 1), (2, 1)), 3, ("PLANT", "AQUARIUM"), 420),
)


def career_level(name, group, appliances, tables, queues, decorations, target):
    appliances = [Appliance(kind, first) for kind, first in appliances]
    tables = [Table(seats, first) for seats, first in tables]
    days = []
    for number in range(1, CAREER_DAYS + 1):
        seats = max(t.seats for t in tables if t.first_day <= number)
        days.append(day(number, target + 60 * (number - 1), 1.3 - 0.08 * number - 0.05 * group,
                        new_products(appliances, number), queues + 1, 1 + (number > 3)))
    groups = PAIRS + (FOURS if max(t.seats for t in tables if t.first_day == 1) >= 4 else ())
    folder = CAREER_FOLDER
    return LevelCurve(name, folder, group, appliances, tables, queues, list(decorations),
                      140000 + 10000 * max(group, 0), 25, 2500,
                      composition(COUNTER_PEOPLE, groups), days)


def scenario_level(name, appliances, tables, queues, decorations, target):
    appliances = [Appliance(kind, first) for kind, first in appliances]
    tables = [Table(seats, first) for seats, first in tables]
    only = day(EVERY_DAY, target, 0.9, new_products(appliances, 1), queues + 1, 2)
    changes = ElementTree.SubElement(only, "Node", id="Day_Change_Values")
    integer(changes, "MONEYTARGET_CHANGE", target // 4)
    integer(changes, "MONEYTARGET_MAX", target + 7 * (target // 4))
    groups = PAIRS + (FOURS if max(t.seats for t in tables) >= 4 else ())
    return LevelCurve(name, SCENARIO_FOLDER, -1, appliances, tables, queues, list(decorations),
                      180000, 30, 2500, composition(COUNTER_PEOPLE, groups), [only])


def tutorial_level():
    appliances = [Appliance("COUNTER", 1), Appliance("COFFEEMACHINE", 1)]
    only = day(1, 60, 1.5, new_products(appliances, 1), 1, 1)
    return LevelCurve("TUTORIAL", SCENARIO_FOLDER, -1, appliances, [Table(2, 1)], 1, ["PLANT"],
                      -1, 25, 2500, composition(COUNTER_PEOPLE[:2], PAIRS), [only])


LEVELS = {level.name: level for level in
          [career_level(*entry) for entry in CAREER]
          + [scenario_level(*entry) for entry in SCENARIOS] + [tutorial_level()]}
