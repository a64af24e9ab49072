"""What each restaurant holds and how each of its days runs: the game's
difficulty curve as data.

The career climbs in four groups: the village, three towns, three small
cities, the big city. Each group brings appliance kinds and products, more
and larger tables with larger groups of guests, more counter queues and
more special customers; its customers are less patient and think faster,
come more often (a smaller rate) over a longer shift, and its money targets
are higher. Within a restaurant the days bring its appliances, products and
tables one after another, each day a little busier and its target higher.

One worker serves every restaurant, and more parties than it can serve
only leave angry: the crowd at once stays small, and the days grow harder
through what they bring and how patient their customers are rather than
through how many come.

A scenario runs at the level of the group whose city unlocks it. It has one
day description for every day, its target growing each day up to a cap
that it reaches on day 8. Everything in a scenario stands from the first
day. The tutorial is one day without a shift time, moved on by its hints.

tools/make_restaurants.py draws each restaurant from its floor plan and
writes its level file from LEVELS.
"""

import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from pathlib import Path

CAREER_FOLDER = "career_game_level_descriptions"
SCENARIO_FOLDER = "scenario_game_level_descriptions"
DATA = Path(__file__).resolve().parents[2] / "content" / "data"

DAYS = 5
# A counter queue holds its front, one place and its back.
QUEUE_PLACES = 3
# A scenario's target stops growing on this day. Its rate, patience and
# special customers are those of this day of its group's career
# restaurants; its queues and tables fill as on their last day.
SCENARIO_CAP_DAY = 8
SCENARIO_LIKE_DAY = 3


@dataclass
class Appliance:
    kind: str
    first_day: int = 1


@dataclass
class Table:
    seats: int
    first_day: int = 1


@dataclass
class LevelCurve:
    name: str
    folder: str
    group: int
    appliances: list[Appliance]
    tables: list[Table]
    queues: int
    decorations: list[str]
    shift_duration: int
    groups_counter_ratio: int
    people_come_in_start_delay: int
    default_customer_composition: ElementTree.Element
    days: list[ElementTree.Element]


@dataclass(frozen=True)
class Party:
    """Who comes in: one customer for the counter, or a group for a table,
    with its order's size range. most_per_day 0 sets no limit."""
    people: tuple[str, ...]
    frequency: int
    items: tuple[int, int] = (1, 1)
    most_per_day: int = 0

    @property
    def at_table(self):
        return len(self.people) > 1


@dataclass(frozen=True)
class Arrival:
    """A kind of customer who starts coming on a day of the level."""
    party: Party
    first_day: int


@dataclass(frozen=True)
class GroupCurve:
    """How hard a group's restaurants are. patience and think scale the
    default waiting and thinking times; the rate shrinks by RATE_STEP a
    day from first_rate. One worker keeps up with only a few parties at
    once: counter_most single customers and groups_most groups at the
    busiest."""
    shift_duration: int
    first_rate: float
    target_scale: float
    patience: float
    think: float
    groups_counter_ratio: int
    start_delay: int
    counter_most: int
    groups_most: int
    arrivals: tuple[Arrival, ...]


# The village's day targets; a group's are these times its target_scale.
# A good player earns about as much on each day of a restaurant, so the days
# climb gently; later cities' players hold more skills (trays, treats, the
# cleaner) and earn more, so the groups climb steeply. A restaurant's own
# target_scale keeps its targets some 15 % under a good player's worst day
# there.
DAY_TARGETS = (80, 90, 100, 110, 120)
RATE_STEP = 0.05
# The first days bring one single customer fewer at once.
FULL_HOUSE_DAY = 3
# Each day is this much less patient than the one before.
DAILY_PATIENCE_LOSS = 0.03
TARGET_ROUNDING = 10
# A day's customers target: one for each this much of its money target.
MONEY_PER_CUSTOMER = 20

TOURIST = Party(("TOURIST",), 2)
RUDE_GUY = Party(("RUDE_GUY",), 1, most_per_day=1)
STAR = Party(("STAR",), 1, most_per_day=1)
DRIFTER = Party(("DRIFTER",), 1, most_per_day=1)
GHOST = Party(("GHOST",), 1, most_per_day=1)
GHOST_HAUNTS = "COOKYJAR"

GROUPS = (
    GroupCurve(shift_duration=140000, first_rate=1.60, target_scale=1.35,
               patience=1.25, think=1.00, groups_counter_ratio=25,
               start_delay=2500, counter_most=2, groups_most=2,
               arrivals=(Arrival(TOURIST, 2), Arrival(RUDE_GUY, 3),
                         Arrival(STAR, 5))),
    GroupCurve(shift_duration=150000, first_rate=1.50, target_scale=1.60,
               patience=1.10, think=0.95, groups_counter_ratio=30,
               start_delay=2200, counter_most=3, groups_most=2,
               arrivals=(Arrival(RUDE_GUY, 2), Arrival(STAR, 3),
                         Arrival(DRIFTER, 4))),
    GroupCurve(shift_duration=165000, first_rate=1.40, target_scale=2.10,
               patience=1.00, think=0.90, groups_counter_ratio=35,
               start_delay=1800, counter_most=2, groups_most=2,
               arrivals=(Arrival(RUDE_GUY, 1), Arrival(STAR, 2),
                         Arrival(DRIFTER, 3), Arrival(GHOST, 4))),
    GroupCurve(shift_duration=180000, first_rate=1.30, target_scale=3.00,
               patience=0.90, think=0.85, groups_counter_ratio=40,
               start_delay=1500, counter_most=3, groups_most=2,
               arrivals=(Arrival(RUDE_GUY, 1), Arrival(STAR, 1),
                         Arrival(DRIFTER, 2), Arrival(GHOST, 3))),
)
# A scenario's day ends once three customers have left angry: it brings
# this many parties of each kind fewer at once than its group's busiest
# day, with this much more patience.
SCENARIO_LOAD_CUT = 1
SCENARIO_PATIENCE = 1.5

# Who comes to the counter alone, by group; the tourists of the village come
# from its second day.
COUNTER_CROWD = (
    (Party(("OFFICE_WORKER",), 5), Party(("STUDENT",), 3),
     Party(("GRANDPA",), 3, most_per_day=4), Party(("BUILDER",), 2)),
    (Party(("OFFICE_WORKER",), 5), Party(("STUDENT",), 3),
     Party(("GRANDPA",), 2), Party(("BUILDER",), 3), Party(("TOURIST",), 3)),
)
PAIRS = (
    Party(("GRANDPA", "GRANDPA"), 3, (2, 3)),
    Party(("OFFICE_WORKER", "STUDENT"), 2, (2, 3)),
    Party(("TOURIST", "TOURIST"), 2, (2, 4)),
)
# Larger groups come on the days a table of their size stands.
GROUPS_BY_SEATS = {
    4: (Party(("TOURIST", "TOURIST", "STUDENT"), 2, (3, 4)),
        Party(("BUILDER", "BUILDER", "BUILDER", "OFFICE_WORKER"), 2, (4, 5))),
    6: (Party(("STUDENT", "STUDENT", "STUDENT", "TOURIST", "TOURIST",
               "TOURIST"), 1, (5, 7)),
        Party(("BUILDER", "BUILDER", "BUILDER", "BUILDER", "OFFICE_WORKER",
               "OFFICE_WORKER"), 1, (5, 7))),
}
# The default times a group's curve scales.
THINK_TIMES = ("THINK_TIME_SHORT_MIN", "THINK_TIME_SHORT_MAX",
               "THINK_TIME_NORMAL_MIN", "THINK_TIME_NORMAL_MAX",
               "THINK_TIME_LONG_MIN", "THINK_TIME_LONG_MAX")
WAITING_TIME = "CUSTOMER_GET_ANGRY_WAITING_TIME"
# Scaled times are rounded to this many ms.
TIME_STEP = 50
# A day's spawn periods: when each starts (percent of the shift), whether
# it is calm (one customer and one group fewer than the day's most) or busy
# (the day's most, with the larger groups), and whether the special
# customers come in it. The spawner sets no limit on how many of a kind
# come in a day, so the special ones come in one period only.
PERIODS = ((0, True, False), (35, False, True), (75, False, False))


def default_parameters():
    """The level parameters' defaults, by name."""
    root = ElementTree.parse(DATA / "default_level_parameters.xml").getroot()
    return {item.get("id"): float(item.get("value")) for item in root}


def appliance_products():
    """The products each appliance kind makes, by kind."""
    root = ElementTree.parse(DATA / "appliance_descriptions.xml").getroot()
    descriptions = root.find("Node")
    return {entry.get("id"): [product.get("name") for product in
                              entry.find("Vector[@id='products']")]
            for entry in descriptions}


def _rounded(value):
    return max(TARGET_ROUNDING,
               int(round(value / TARGET_ROUNDING)) * TARGET_ROUNDING)


def _integer(parent, name, value):
    ElementTree.SubElement(parent, "Integer", id=name, value=str(int(value)))


def _double(parent, name, value):
    ElementTree.SubElement(parent, "Double", id=name,
                           value=f"{round(value, 3):g}")


def composition(name, parties):
    """A customer composition node: counter customers, then groups."""
    node = ElementTree.Element("Node", id=name)
    counter = [party for party in parties if not party.at_table]
    groups = [party for party in parties if party.at_table]
    if counter:
        entries = ElementTree.SubElement(node, "Vector", id="customers_eat_out")
        for party in counter:
            entry = ElementTree.SubElement(entries, "Node", id=party.people[0])
            _integer(entry, "frequency", party.frequency)
            if party.most_per_day:
                _integer(entry, "maxallowed_per_day", party.most_per_day)
    if groups:
        entries = ElementTree.SubElement(node, "Vector", id="customers_eat_in")
        for party in groups:
            entry = ElementTree.SubElement(entries, "Node")
            _integer(entry, "frequency", party.frequency)
            people = ElementTree.SubElement(entry, "Vector", id="customers")
            for person in party.people:
                ElementTree.SubElement(people, "Node", id=person)
            _integer(entry, "items_min", party.items[0])
            _integer(entry, "items_max", party.items[1])
    return node


@dataclass
class Period:
    when: int
    counter: int
    groups: int
    additional: list[Party] = field(default_factory=list)


@dataclass
class Day:
    number: int
    target: int
    rate: float
    products: list[str]
    periods: list[Period]
    values: dict[str, float]
    target_change: int = 0
    target_max: int = 0

    def element(self):
        node = ElementTree.Element("Node")
        _integer(node, "number", self.number)
        _integer(node, "moneyTarget", self.target)
        _integer(node, "customersTarget",
                 max(1, self.target // MONEY_PER_CUSTOMER))
        _double(node, "rate", self.rate)
        if self.products:
            products = ElementTree.SubElement(node, "Vector",
                                              id="ProductsAtStart")
            for product in self.products:
                entry = ElementTree.SubElement(products, "Node")
                ElementTree.SubElement(entry, "String", id="type",
                                       value=product)
        periods = ElementTree.SubElement(node, "Vector", id="SpawnPeriods")
        for period in self.periods:
            entry = ElementTree.SubElement(periods, "Node")
            _integer(entry, "when", period.when)
            _integer(entry, "maxCounterCustomers", period.counter)
            _integer(entry, "maxGroups", period.groups)
            if period.additional:
                entry.append(composition("additional_customer_composition",
                                         period.additional))
        if self.values:
            values = ElementTree.SubElement(node, "Node",
                                            id="Day_Specific_Values")
            for name, value in self.values.items():
                _double(values, name, value)
        if self.target_change:
            change = ElementTree.SubElement(node, "Node",
                                            id="Day_Change_Values")
            _integer(change, "MONEYTARGET_CHANGE", self.target_change)
            _integer(change, "MONEYTARGET_MAX", self.target_max)
        return node


def _day_values(curve, day, patience=1.0):
    """The day's shorter patience and think times; patience scales the
    group's."""
    defaults = default_parameters()
    patience *= curve.patience * (1.0 - DAILY_PATIENCE_LOSS * (day - 1))
    values = {WAITING_TIME: _to_step(defaults[WAITING_TIME] * patience)}
    if curve.think != 1.0:
        for name in THINK_TIMES:
            values[name] = _to_step(defaults[name] * curve.think)
    return values


def _to_step(milliseconds):
    return int(round(milliseconds / TIME_STEP)) * TIME_STEP


def _larger_groups(tables, day):
    seats = {table.seats for table in tables if table.first_day <= day}
    return [party for size, parties in GROUPS_BY_SEATS.items()
            if size in seats for party in parties]


def _periods(tables, queues, day, arrivals, counter_most, groups_most):
    """The day's periods: a calm start, then busy stretches with at most
    counter_most single customers and groups_most groups at once, as the
    queues and the tables standing that day allow."""
    table_count = sum(1 for table in tables if table.first_day <= day)
    first_days_cut = 1 if day < FULL_HOUSE_DAY else 0
    most_counter = max(1, min(queues * QUEUE_PLACES,
                              counter_most - first_days_cut))
    most_groups = max(1, min(table_count, groups_most))
    larger = _larger_groups(tables, day)
    specials = [arrival.party for arrival in arrivals
                if arrival.first_day <= day]
    periods = []
    for when, calm, with_specials in PERIODS:
        if calm:
            periods.append(Period(when, max(1, most_counter - 1),
                                  max(1, most_groups - 1)))
        else:
            periods.append(Period(when, most_counter, most_groups,
                                  larger + (specials if with_specials
                                            else [])))
    return periods


@dataclass
class Plan:
    """A restaurant's own choices; the curve of its group does the rest.
    menu: each product with the day it joins the menu."""
    name: str
    group: int
    appliances: list[Appliance]
    tables: list[Table]
    queues: int
    decorations: list[str]
    menu: dict[str, int]
    target_scale: float = 1.0


def _arrivals(curve, plan):
    """The group's arrivals in this restaurant: the ghost haunts only the
    cookie jar, so it comes once the jar stands."""
    jar_days = [appliance.first_day for appliance in plan.appliances
                if appliance.kind == GHOST_HAUNTS]
    arrivals = []
    for arrival in curve.arrivals:
        if arrival.party is not GHOST:
            arrivals.append(arrival)
        elif jar_days:
            arrivals.append(Arrival(GHOST, max(arrival.first_day,
                                               min(jar_days))))
    return arrivals


def _counter_crowd(group):
    return COUNTER_CROWD[min(group, len(COUNTER_CROWD) - 1)]


def career_level(plan):
    curve = GROUPS[plan.group]
    arrivals = _arrivals(curve, plan)
    days = []
    for day in range(1, DAYS + 1):
        target = _rounded(DAY_TARGETS[day - 1] * curve.target_scale
                          * plan.target_scale)
        days.append(Day(
            day, target, round(curve.first_rate - RATE_STEP * (day - 1), 2),
            [product for product, first in plan.menu.items() if first == day],
            _periods(plan.tables, plan.queues, day, arrivals,
                     curve.counter_most, curve.groups_most),
            _day_values(curve, day)).element())
    pairs = PAIRS if plan.group > 0 else PAIRS[:2]
    return LevelCurve(
        plan.name, CAREER_FOLDER, plan.group, plan.appliances, plan.tables,
        plan.queues, plan.decorations, curve.shift_duration,
        curve.groups_counter_ratio, curve.start_delay,
        composition("default_customer_composition",
                    list(_counter_crowd(plan.group)) + list(pairs)),
        days)


def scenario_level(plan):
    """An endless restaurant at its group's level: one day description
    for every day, its target growing until day 8."""
    curve = GROUPS[plan.group]
    first = _rounded(DAY_TARGETS[1] * curve.target_scale * plan.target_scale)
    last = _rounded(DAY_TARGETS[-1] * curve.target_scale * plan.target_scale)
    change = _rounded((last - first) / (SCENARIO_CAP_DAY - 1))
    arrivals = [arrival for arrival in _arrivals(curve, plan)
                if arrival.first_day <= SCENARIO_LIKE_DAY]
    day = Day(-1, first,
              round(curve.first_rate - RATE_STEP * (SCENARIO_LIKE_DAY - 1), 2),
              list(plan.menu),
              _periods(plan.tables, plan.queues, DAYS, arrivals,
                       curve.counter_most - SCENARIO_LOAD_CUT,
                       curve.groups_most - SCENARIO_LOAD_CUT),
              _day_values(curve, SCENARIO_LIKE_DAY, SCENARIO_PATIENCE), change,
              first + (SCENARIO_CAP_DAY - 1) * change)
    return LevelCurve(
        plan.name, SCENARIO_FOLDER, -1, plan.appliances, plan.tables,
        plan.queues, plan.decorations, curve.shift_duration,
        curve.groups_counter_ratio, curve.start_delay,
        composition("default_customer_composition",
                    list(_counter_crowd(plan.group)) + list(PAIRS)),
        [day.element()])


def _appliances(*kinds_and_days):
    return [Appliance(kind, day) for kind, day in kinds_and_days]


def _tables(*seats_and_days):
    return [Table(seats, day) for seats, day in seats_and_days]


def _everything_at_start(kinds):
    return [Appliance(kind) for kind in kinds]


COUNTER_AND_COFFEE = {"SANDWICH": 1, "SALAD": 1, "CAPPU": 1, "LATE": 1,
                      "TEA": 1}

CAREER = (
    Plan("VILLAGE", 0,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 3)),
         _tables((2, 1), (2, 2), (4, 4)), 1, ["PICTURE", "PLANT"],
         {"SANDWICH": 1, "CAPPU": 1, "TEA": 1, "SALAD": 2, "LATE": 2,
          "BANANA": 3, "STRAWBERRY": 3},
         target_scale=0.75),
    Plan("TOWN_1", 1,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1),
                     ("SINGLEOVEN", 2), ("COOKYJAR", 2)),
         _tables((2, 1), (2, 1), (4, 3)), 2, ["PICTURE", "PLANT", "PLANT"],
         COUNTER_AND_COFFEE | {"BANANA": 1, "STRAWBERRY": 1, "COOKIES": 2},
         target_scale=1.15),
    Plan("TOWN_2", 1,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("SMALLSTOVE", 2),
                     ("BLENDER", 4)),
         _tables((2, 1), (4, 1), (2, 3)), 2, ["AQUARIUM", "PLANT"],
         COUNTER_AND_COFFEE | {"TOMATO": 2, "BANANA": 4, "STRAWBERRY": 4},
         target_scale=0.9),
    Plan("TOWN_3", 1,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1),
                     ("SINGLEOVEN", 3), ("COOKYJAR", 3), ("SMALLSTOVE", 4)),
         _tables((2, 1), (2, 1), (4, 2)), 2, ["PICTURE", "PLANT"],
         COUNTER_AND_COFFEE | {"BANANA": 1, "STRAWBERRY": 1, "COOKIES": 3,
                               "TOMATO": 4},
         target_scale=0.75),
    Plan("SMALLCITY_1", 2,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1),
                     ("SMALLSTOVE", 1), ("DOUBLEOVEN", 2), ("COOKYJAR", 2),
                     ("PIESJAR", 2)),
         _tables((2, 1), (4, 1), (4, 2), (6, 4)), 2,
         ["AQUARIUM", "PLANT", "PICTURE"],
         COUNTER_AND_COFFEE | {"BANANA": 1, "STRAWBERRY": 1, "TOMATO": 1,
                               "COOKIES": 2, "PIE": 2}),
    Plan("SMALLCITY_2", 2,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("SINGLEOVEN", 1),
                     ("COOKYJAR", 1), ("STOVE", 2), ("BLENDER", 3)),
         _tables((2, 1), (2, 1), (4, 1), (6, 3)), 2,
         ["PICTURE", "PICTURE", "PLANT"],
         COUNTER_AND_COFFEE | {"COOKIES": 1, "TOMATO": 2, "PUMPKIN": 3,
                               "BANANA": 3, "STRAWBERRY": 3}),
    Plan("SMALLCITY_3", 2,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1),
                     ("STOVE", 1), ("DOUBLEOVEN", 3), ("COOKYJAR", 3),
                     ("PIESJAR", 3)),
         _tables((2, 1), (4, 1), (4, 2), (6, 4)), 3,
         ["PLANT", "PLANT", "AQUARIUM2"],
         COUNTER_AND_COFFEE | {"BANANA": 1, "STRAWBERRY": 1, "TOMATO": 1,
                               "PUMPKIN": 2, "COOKIES": 3, "PIE": 3}),
    Plan("BIGCITY", 3,
         _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1),
                     ("STOVE", 1), ("DOUBLEOVEN", 2), ("COOKYJAR", 2),
                     ("PIESJAR", 2), ("SMALLSTOVE", 3)),
         _tables((2, 1), (2, 1), (4, 1), (4, 2), (6, 4)), 3,
         ["AQUARIUM", "AQUARIUM2", "PLANT", "PICTURE"],
         COUNTER_AND_COFFEE | {"BANANA": 1, "STRAWBERRY": 1, "TOMATO": 1,
                               "PUMPKIN": 1, "COOKIES": 2, "PIE": 2}),
)

# The table city, reached only by a cheat word: every kind of table, and
# guests who mostly come in groups, at the towns' pace since most orders
# there are a table's.
TABLECITY = Plan(
    "TABLECITY", 1,
    _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1), ("BLENDER", 1),
                ("SINGLEOVEN", 2), ("COOKYJAR", 2)),
    _tables((2, 1), (4, 1), (6, 1), (2, 2), (4, 3), (6, 4)), 1,
    ["PLANT", "PLANT"],
    COUNTER_AND_COFFEE | {"BANANA": 1, "STRAWBERRY": 1, "COOKIES": 2},
    target_scale=0.65)
TABLECITY_GROUPS_RATIO = 75


def _scenario(name, group, kinds, seats, queues, decorations,
              target_scale=1.0):
    products = appliance_products()
    menu = {product: 1 for kind in kinds for product in products[kind]}
    return Plan(name, group, _everything_at_start(kinds),
                [Table(size) for size in seats], queues, decorations, menu,
                target_scale)


# In slot order; each at the group of the city that unlocks it.
SCENARIOS = (
    _scenario("MARKETHALL", 0, ("COUNTER", "COFFEEMACHINE", "BLENDER"),
              (2, 2, 4), 2, ["PLANT", "PLANT"],
              target_scale=1.25),
    _scenario("HARBOUR", 1, ("COUNTER", "COFFEEMACHINE", "SMALLSTOVE",
                             "SINGLEOVEN", "COOKYJAR"),
              (2, 4, 4), 2, ["AQUARIUM", "PLANT"],
              target_scale=1.45),
    _scenario("CAMPUS", 1, ("COUNTER", "COFFEEMACHINE", "BLENDER",
                            "SINGLEOVEN", "COOKYJAR"),
              (2, 2, 4, 4), 2, ["PICTURE", "PLANT"],
              target_scale=1.55),
    _scenario("STATION", 1, ("COUNTER", "COFFEEMACHINE", "BLENDER",
                             "SMALLSTOVE"),
              (2, 4), 3, ["PICTURE", "PICTURE"],
              target_scale=1.4),
    _scenario("BEACH", 2, ("COUNTER", "COFFEEMACHINE", "BLENDER",
                           "DOUBLEOVEN", "COOKYJAR", "PIESJAR"),
              (2, 4, 4, 6), 2, ["PLANT", "PLANT", "AQUARIUM2"],
              target_scale=1.45),
    _scenario("MUSEUM", 2, ("COUNTER", "COFFEEMACHINE", "STOVE",
                            "DOUBLEOVEN", "COOKYJAR", "PIESJAR"),
              (2, 2, 4, 6), 2, ["PICTURE", "PICTURE", "AQUARIUM"],
              target_scale=0.85),
    _scenario("STADIUM", 2, ("COUNTER", "COFFEEMACHINE", "BLENDER", "STOVE",
                             "SINGLEOVEN", "COOKYJAR"),
              (4, 4, 6), 3, ["PLANT"],
              target_scale=1.1),
    _scenario("AIRPORT", 3, ("COUNTER", "COFFEEMACHINE", "BLENDER", "STOVE",
                             "DOUBLEOVEN", "COOKYJAR", "PIESJAR"),
              (2, 2, 4, 4, 6), 3, ["AQUARIUM", "PLANT", "PICTURE"],
              target_scale=1.15),
)


def _tablecity():
    level = career_level(TABLECITY)
    level.group = -1
    level.groups_counter_ratio = TABLECITY_GROUPS_RATIO
    return level


# The tutorial: its spawn periods follow the clock's stored progress, which
# its hints and leaving customers move on by 30 % at a time.
TUTORIAL_PERIODS = (Period(0, 1, 0), Period(30, 0, 1), Period(60, 2, 1),
                    Period(90, 1, 1))
TUTORIAL_TARGET = 60
TUTORIAL_RATE = 1.5
TUTORIAL_PATIENCE = 2.0
TUTORIAL_START_DELAY = 2500


def _tutorial():
    day = Day(1, TUTORIAL_TARGET, TUTORIAL_RATE, ["SANDWICH", "CAPPU", "TEA"],
              list(TUTORIAL_PERIODS),
              {"PATIENCE_MULTIPLIER_NORMAL": TUTORIAL_PATIENCE})
    return LevelCurve(
        "TUTORIAL", SCENARIO_FOLDER, -1,
        _appliances(("COUNTER", 1), ("COFFEEMACHINE", 1)), _tables((2, 1)), 1,
        ["PICTURE", "PLANT"], -1, GROUPS[0].groups_counter_ratio,
        TUTORIAL_START_DELAY,
        composition("default_customer_composition", [
            Party(("OFFICE_WORKER",), 3), Party(("STUDENT",), 2),
            Party(("OFFICE_WORKER", "STUDENT"), 1, (2, 2))]),
        [day.element()])


def _levels():
    levels = [career_level(plan) for plan in CAREER]
    levels.append(_tablecity())
    levels += [scenario_level(plan) for plan in SCENARIOS]
    levels.append(_tutorial())
    return {level.name: level for level in levels}


LEVELS: dict[str, LevelCurve] = _levels()
