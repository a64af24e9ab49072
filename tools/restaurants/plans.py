"""One floor plan per restaurant: where its appliances, register, tables,
decorations and queues stand and the walk graph that joins them, laid out
from what the level holds (its curve), so that the picture drawn from the
plan and the level file written from it agree.

Every restaurant shares one frame: the kitchen along the top with the
counter in the middle and the register at the right, the counter queues
below the counter, the aisle from the queues down to the street door, and
a column of up to two tables on either side of the aisle; a side with three
stands one of them nearer the aisle, between or below the other two, so
that no table or chair covers another. The staff come in by a door in the left
wall and reach the dining room down a passage along that wall. The graph is
nearly a tree, so that route searches stay short.
"""

import itertools
from dataclasses import dataclass, field
from pathlib import Path
from xml.etree import ElementTree

import make_furniture_images as furniture

SCREEN = (800, 600)
CENTRE = 400

# The kitchen: the appliances' bottom centres, their use spots, the staff's
# corridor in front of them and the serving spot below the counter.
APPLIANCE_Y = 155
USE_SPOT_Y = 172
COUNTER_SPOT_Y = 180
CORRIDOR_Y = 205
SERVE_Y = 225
WORKER_ENTRY = (40, 200)
# The register stands under the clock, where no product button may stand.
REGISTER = (752, 180)
REGISTER_SPOT = (752, 195)
# The wall room the appliances share: from the left wall to the counter and
# from the counter to the register. It reaches as near the door and the
# register as their pictures allow: a squeezed side lets pictures run into
# each other, and a narrow one would have no room left for its buttons.
WALL_LEFT = 28
WALL_RIGHT = 708
COUNTER_HALF_WIDTH = 68
APPLIANCE_GAP = 8
# Each appliance's width as its picture has it.
WIDTHS = {"COUNTER": 136, "COFFEEMACHINE": 100, "COOKYJAR": 48, "PIESJAR": 48, "BLENDER": 56,
          "SMALLSTOVE": 76, "STOVE": 104, "SINGLEOVEN": 100, "DOUBLEOVEN": 100}
# Along the wall from the left: ovens beside the jars they fill, stoves,
# then, right of the counter, the blender and the coffee machine.
WALL_ORDER = ("DOUBLEOVEN", "SINGLEOVEN", "COOKYJAR", "PIESJAR", "STOVE", "SMALLSTOVE",
              "BLENDER", "COFFEEMACHINE")
RIGHT_OF_COUNTER = ("BLENDER", "COFFEEMACHINE")

# The counter queues: front, place and back from the counter down, side by
# side; the way to them; the street door below the aisle.
QUEUE_SPACING = 65
QUEUE_YS = (270, 308, 345)
GOING_TO_QUEUE_Y = 375
DOOR_Y = 555
DOOR_HALF_WIDTH = 25
STREET_Y = 600

# The staff's passages past the low wall: down the left wall from their
# door, down the right wall from the register.
PASSAGE = ((16, 250), (16, 310))
RIGHT_PASSAGE = ((786, 250), (786, 330))

# The tables: a column on either side of the aisle. A table's junction
# lies beside the aisle; the chairs' outer spots form a walk along the
# wall, reached from the first table's junction through the lane below it.
COLUMN_OFFSET = 250
JUNCTION_OFFSET = 100
# The aisle's nodes, from the queues down to the door.
AISLE_ROWS = (395, 470, 530)
# Faces and chairs stand below the low wall, glows and chair legs above the
# front wall; a table alone on its side stands at the top.
FLOOR_TOP = 240
FLOOR_BOTTOM = 552
LONE_TABLE_Y = 355
LANE_BELOW_LAST = 40
MOST_PER_COLUMN = 2
# A customer walks to the spot nearest a point below the chair; the spots
# stand beside the table, a little lower than that point, so the nearest is
# the chair's own.
SPOT_SIDE = 114
CHAIR_SPOT_BELOW = 85
SPOT_BELOW_POINT = 10
CLEAN_SPOT_ABOVE = 40
# The glow rings the table's face and legs this far out.
GLOW_MARGIN = 5
TABLE_TYPES = {2: "TWO_PERSON_TABLE", 4: "FOUR_PERSON_TABLE", 6: "SIX_PERSON_TABLE"}

FURNITURE = Path(__file__).resolve().parents[2] / "content" / "properties" / "default.xml"


def _chairs():
    """Each table type's chairs as its description places them: (x, y)
    from the table."""
    root = ElementTree.parse(FURNITURE).getroot()
    return {kind: tuple((int(chair.get("x")), int(chair.get("y")))
                        for chair in root.find(f"Node[@id='{kind}']/Vector[@id='Chairs']"))
            for kind in TABLE_TYPES.values()}


CHAIRS = _chairs()
# The two-person table wears its dressing.
MATS = {"TWO_PERSON_TABLE": True}

# The cleaner rests by the right wall, beside the staff's passage there.
CLEANER_REST = (770, 300)
# Decorations: plants beside the queues' stone and by the door; an aquarium
# in a table place no table takes, two side by side in a free place of the
# bottom row when there are more aquariums than free places; pictures above
# the counter and above the staff door.
PLANT_BESIDE_QUEUES = 64
PLANT_ROW = 300
PLANT_BY_DOOR = ((CENTRE - 90, 560), (CENTRE + 90, 560))
AQUARIUM_Y = 555
PICTURE_PLACES = ((CENTRE, 58), (36, 84))
AQUARIUMS = ("AQUARIUM", "AQUARIUM2")
PICTURE = "PICTURE"

EVERY_DAY = "-"


@dataclass
class PathNode:
    number: int
    type: str
    x: int
    y: int
    appliance: str = ""


@dataclass
class Placed:
    """An appliance, table or decoration where it stands; days is the
    level's "achieved_idx", empty for decorations."""
    type: str
    x: int
    y: int
    days: str = ""
    mats: bool = False
    anchor: str = ""


@dataclass
class FloorPlan:
    name: str
    nodes: list = field(default_factory=list)
    paths: list = field(default_factory=list)
    appliances: list = field(default_factory=list)
    register: tuple = REGISTER
    decorations: list = field(default_factory=list)
    tables: list = field(default_factory=list)

    def add(self, kind, x, y, appliance=""):
        node = PathNode(len(self.nodes) + 1, kind, int(x), int(y), appliance)
        self.nodes.append(node)
        return node.number

    def join(self, a, b):
        self.paths.append((a, b))

    def of_type(self, *kinds):
        return [node for node in self.nodes if node.type in kinds]


def days_text(first_day, day_count, endless):
    """"achieved_idx" for an object that comes on first_day and stays."""
    if endless:
        return EVERY_DAY
    return "".join(str(day) for day in range(first_day, day_count + 1))


def wall_positions(kinds):
    """Bottom-centre x of each appliance but the counter, in wall order:
    the left side filled first, the rest right of the counter; a side too
    full for its pictures squeezes them together."""
    ordered = sorted(kinds, key=WALL_ORDER.index)
    left_room = CENTRE - COUNTER_HALF_WIDTH - APPLIANCE_GAP - WALL_LEFT
    right_room = WALL_RIGHT - (CENTRE + COUNTER_HALF_WIDTH + APPLIANCE_GAP)

    def room_needed(side):
        return sum(WIDTHS[kind] + APPLIANCE_GAP for kind in side)

    split = len(ordered)
    while split > 0 and (room_needed(ordered[:split]) > left_room
                         or ordered[split - 1] in RIGHT_OF_COUNTER):
        split -= 1
    left, right = ordered[:split], ordered[split:]
    while right and room_needed(right) > right_room and room_needed(left) < left_room:
        left, right = left + right[:1], right[1:]
    positions = {}
    for side, start, room, sign in ((left, CENTRE - COUNTER_HALF_WIDTH - APPLIANCE_GAP,
                                     left_room, -1),
                                    (right, CENTRE + COUNTER_HALF_WIDTH + APPLIANCE_GAP,
                                     right_room, 1)):
        squeeze = min(1.0, room / room_needed(side)) if side else 1.0
        x = start
        # Outward from the counter, nearest first.
        for kind in (reversed(side) if sign < 0 else side):
            width = (WIDTHS[kind] + APPLIANCE_GAP) * squeeze
            positions[kind] = round(x + sign * width / 2)
            x += sign * width
    return positions


def kitchen(plan, curve, day_count, endless):
    kinds = [a.kind for a in curve.appliances]
    if len(set(kinds)) != len(kinds) or "COUNTER" not in kinds:
        raise ValueError(f"{curve.name}: each appliance once, the counter among them")
    positions = wall_positions([kind for kind in kinds if kind != "COUNTER"])
    positions["COUNTER"] = CENTRE
    for appliance in curve.appliances:
        plan.appliances.append(Placed(appliance.kind, positions[appliance.kind], APPLIANCE_Y,
                                      days_text(appliance.first_day, day_count, endless)))
    entry = plan.add("worker entry spot", *WORKER_ENTRY)
    corridor = [(WORKER_ENTRY[0], entry)]
    for kind in kinds:
        x = positions[kind]
        if kind == "COUNTER":
            walk = plan.add("worker start", x, CORRIDOR_Y)
            spot = plan.add("use appliance spot", x, COUNTER_SPOT_Y, kind)
            plan.join(spot, plan.add("customer serve", x, SERVE_Y))
        else:
            walk = plan.add("worker only", x, CORRIDOR_Y)
            spot = plan.add("use appliance spot", x, USE_SPOT_Y, kind)
        plan.join(walk, spot)
        corridor.append((x, walk))
    register = plan.add("use appliance spot", *REGISTER_SPOT)
    corridor.append((REGISTER_SPOT[0], register))
    corridor.sort()
    for (_, a), (_, b) in zip(corridor, corridor[1:]):
        plan.join(a, b)
    return passage(plan, entry, PASSAGE), passage(plan, register, RIGHT_PASSAGE)


def passage(plan, start, points):
    """A staff passage from the start node; returns its last node."""
    previous = start
    for x, y in points:
        node = plan.add("worker only", x, y)
        plan.join(previous, node)
        previous = node
    return previous


def queues(plan, count):
    """The queues' nodes, fronts numbered in order from the left; returns
    their backs."""
    backs = []
    for index in range(count):
        x = CENTRE + round((index - (count - 1) / 2) * QUEUE_SPACING)
        chain = [plan.add(kind, x, y) for kind, y in
                 zip(("order queue front", "order queue place", "order queue back"), QUEUE_YS)]
        plan.join(chain[0], chain[1])
        plan.join(chain[1], chain[2])
        backs.append(chain[2])
    return backs


@dataclass(frozen=True)
class Seat:
    """Where a table stands and the junction its staff and guests come by."""
    x: int
    y: int
    junction: tuple


# Three tables on a side take more height than a column has: two stand
# against the wall one above the other, the third lower and nearer the
# aisle, its outer chairs below the inner chairs of the one above it. Each
# is (table x, table y, junction x, junction y), x from the aisle; the
# upper two's junctions lie in the lane between them and beside the lower
# one's chairs, the third's on the aisle's edge.
THREE_KINDS = ("TWO_PERSON_TABLE", "TWO_PERSON_TABLE", "FOUR_PERSON_TABLE")
THREE_ON_A_SIDE = ((266, 340, 100, 341), (266, 452, 100, 413), (115, 552, 18, 470))
# The table city's six tables in its own order: two, four, six, two, four
# and six seats. Each side's middle table stands nearer the aisle, its
# outer chairs in line with the other two tables' inner chairs and between
# them.
TABLE_CITY = {"TABLECITY": (
    (-1, Seat(134, 336, (290, 290))), (1, Seat(670, 355, (520, 300))),
    (-1, Seat(285, 445, (360, 470))), (1, Seat(519, 454, (440, 470))),
    (-1, Seat(134, 581, (300, 470))), (1, Seat(670, 562, (500, 530))))}


def table_extent(kind):
    """The top and bottom of a table's glow and chairs from its y."""
    parts = table_parts(Placed(kind, 0, 0))
    return min(part[1] for part in parts), max(part[3] for part in parts)


def highest(kind):
    """The least y at which a table's face and chairs stay below the low
    wall."""
    chair_top = furniture.TABLE_GLOWS[kind][1] + min(y for _, y in CHAIRS[kind])
    return FLOOR_TOP - min(furniture.TABLE_FACE_TOPS[kind], chair_top)


def lowest(kind):
    return FLOOR_BOTTOM - table_extent(kind)[1]


def column_room(kinds):
    """The room left between a column's two tables, None when the column
    cannot hold them."""
    if sorted(kinds) == sorted(THREE_KINDS):
        return 0
    if len(kinds) > MOST_PER_COLUMN:
        return None
    if len(kinds) < MOST_PER_COLUMN:
        return 0
    top, bottom = kinds
    room = (lowest(bottom) + table_extent(bottom)[0]) - (highest(top) + table_extent(top)[1])
    return room if room > 0 else None


def column(side, kinds):
    """Seats for a side's tables, top to bottom."""
    junction_x = CENTRE + side * JUNCTION_OFFSET
    x = CENTRE + side * COLUMN_OFFSET
    if len(kinds) == len(THREE_KINDS):
        return [Seat(CENTRE + side * table_x, table_y, (CENTRE + side * lane_x, lane_y))
                for table_x, table_y, lane_x, lane_y in THREE_ON_A_SIDE]
    if len(kinds) == 1:
        y = max(LONE_TABLE_Y, highest(kinds[0]))
        return [Seat(x, y, (junction_x, y + table_extent(kinds[0])[1] + LANE_BELOW_LAST))]
    top, bottom = kinds
    # A quarter of the room above the top table, one below the bottom one,
    # half between them.
    room = column_room(kinds)
    top_y, bottom_y = highest(top) + room // 4, lowest(bottom) - room // 4
    lane = (top_y + table_extent(top)[1] + bottom_y + table_extent(bottom)[0]) // 2
    last = min(FLOOR_BOTTOM, bottom_y + table_extent(bottom)[1] + LANE_BELOW_LAST)
    return [Seat(x, top_y, (junction_x, lane)), Seat(x, bottom_y, (junction_x, last))]


def arrange(curve):
    """[(side, Seat)] for the level's tables in its order: the tables shared
    between the sides so that the fuller side holds them with the most room."""
    kinds = [TABLE_TYPES[table.seats] for table in curve.tables]
    if curve.name in TABLE_CITY:
        return list(TABLE_CITY[curve.name])
    best = None
    for sides in itertools.product((-1, 1), repeat=len(kinds)):
        columns = {side: [index for index, taken in enumerate(sides) if taken == side]
                   for side in (-1, 1)}
        rooms = [column_room([kinds[index] for index in columns[side]]) for side in (-1, 1)]
        if None in rooms:
            continue
        height = max(sum(table_extent(kinds[index])[1] - table_extent(kinds[index])[0]
                         for index in columns[side]) for side in (-1, 1))
        if best is None or height < best[0]:
            best = (height, columns)
    if best is None:
        raise ValueError(f"{curve.name}: its tables do not fit the dining room")
    seats = [None] * len(kinds)
    for side, indices in best[1].items():
        if indices:
            ordered = sorted(indices, key=lambda index: THREE_KINDS.index(kinds[index])) \
                if len(indices) == len(THREE_KINDS) else indices
            for index, seat in zip(ordered, column(side, [kinds[index] for index in ordered])):
                seats[index] = (side, seat)
    return seats


def chair_spot(table_x, table_y, chair):
    x, y = chair
    side = -1 if x < 0 else 1
    return table_x + side * SPOT_SIDE, table_y + y + CHAIR_SPOT_BELOW + SPOT_BELOW_POINT


def dining_room(plan, curve, day_count, endless, backs, passage_ends):
    # The aisle, from the queues down to the street door.
    going = plan.add("going to queue", CENTRE, GOING_TO_QUEUE_Y)
    aisle = [(y, plan.add("", CENTRE, y)) for y in AISLE_ROWS]
    plan.join(going, aisle[0][1])
    for back in backs:
        plan.join(going, back)
    for (_, a), (_, b) in zip(aisle, aisle[1:]):
        plan.join(a, b)
    door_in = plan.add("customer in", CENTRE - DOOR_HALF_WIDTH, DOOR_Y)
    plan.join(plan.add("customer start", CENTRE - DOOR_HALF_WIDTH, STREET_Y), door_in)
    plan.join(door_in, aisle[-1][1])
    door_out = plan.add("customer out", CENTRE + DOOR_HALF_WIDTH, DOOR_Y)
    plan.join(aisle[-1][1], door_out)
    plan.join(door_out, plan.add("customer exit", CENTRE + DOOR_HALF_WIDTH, STREET_Y))

    seated = {-1: [], 1: []}
    for (side, seat), table in zip(arrange(curve), curve.tables):
        kind = TABLE_TYPES[table.seats]
        placed = Placed(kind, seat.x, seat.y, days_text(table.first_day, day_count, endless),
                        mats=MATS.get(kind, False))
        plan.tables.append(placed)
        seated[side].append((placed, seat))
    tops = {side: seat_side(plan, side, sorted(seated[side], key=lambda entry: entry[0].y),
                            aisle, passage_end)
            for side, passage_end in zip((-1, 1), passage_ends)}
    # Served customers leave their queue by its back, past the aisle's right.
    for back in backs:
        plan.join(back, tops[1])
    plan.join(passage_ends[1], plan.add("cleaner only spot", *CLEANER_REST))


def seat_side(plan, side, seated, aisle, passage_end):
    """Joins one side's tables, top to bottom, to the aisle and to the
    staff's passage on that side; returns the top junction."""
    def beside_aisle(x, y):
        node = plan.add("", x, y)
        plan.join(node, min(aisle, key=lambda entry: abs(entry[0] - y))[1])
        return node

    if not seated:
        top = beside_aisle(CENTRE + side * JUNCTION_OFFSET, AISLE_ROWS[0])
        plan.join(passage_end, top)
        return top
    junctions = []
    outer = []
    for table, seat in seated:
        junction = beside_aisle(*seat.junction)
        junctions.append((seat.junction, junction))
        plan.join(junction, plan.add("table clean spot", table.x, table.y - CLEAN_SPOT_ABOVE))
        spots = []
        for chair in CHAIRS[table.type]:
            spot_x, spot_y = chair_spot(table.x, table.y, chair)
            spot = plan.add("table spot", spot_x, spot_y)
            # The chairs nearer the aisle are reached from the junction, the
            # others from the walk along the wall, so no one crosses a table.
            if (spot_x - table.x) * side < 0:
                plan.join(junction, spot)
            else:
                spots.append((spot_y, spot_x, spot))
        outer.append(sorted(spots))
    wall_x = CENTRE + side * max(abs(x - CENTRE) for spots in outer for _, x, _ in spots)
    # The walk along the wall meets the top junction by the lane below the
    # top table, and the staff's passage.
    corner_y = junctions[0][0][1]
    corner = plan.add("", wall_x, corner_y)
    plan.join(corner, junctions[0][1])
    plan.join(passage_end, corner)
    walk = [(corner_y, corner)]
    for spots in outer:
        if spots[0][1] == wall_x:
            walk += [(y, node) for y, _, node in spots]
            continue
        # Spots off the wall are chained and reached from the wall level
        # with the first of them.
        for (_, _, a), (_, _, b) in zip(spots, spots[1:]):
            plan.join(a, b)
        stop = plan.add("", wall_x, spots[0][0])
        plan.join(stop, spots[0][2])
        walk.append((spots[0][0], stop))
    walk.sort()
    for (_, a), (_, b) in zip(walk, walk[1:]):
        plan.join(a, b)
    # The junctions are joined down the inner side where no table stands
    # between them, so that the staff coming from a passage reach the lower
    # tables without the aisle.
    junctions.sort()
    for (start, a), (end, b) in zip(junctions, junctions[1:]):
        if not any(crosses(start, end, part) for table, _ in seated
                   for part in solid_parts(table)):
            plan.join(a, b)
    return junctions[0][1]


def chair_boxes(table):
    width, height = furniture.CHAIR
    glow_x, glow_y = furniture.TABLE_GLOWS[table.type]
    return [(table.x + glow_x + x, table.y + glow_y + y,
             table.x + glow_x + x + width, table.y + glow_y + y + height)
            for x, y in CHAIRS[table.type]]


def table_parts(table):
    """The boxes a table's glow, which rings its face and legs, and each of
    its chairs cover, leaving out its rug."""
    top = furniture.TABLE_FACE_TOPS[table.type]
    half = furniture.TABLE_HALF_TOP + GLOW_MARGIN
    glow = (table.x - half, table.y + top - GLOW_MARGIN, table.x + half,
            table.y + furniture.TABLE_LEG_BOTTOM + GLOW_MARGIN)
    return [glow] + chair_boxes(table)


def solid_parts(table):
    """The boxes of a table's face and legs and of its chairs, which no walk
    crosses."""
    half = furniture.TABLE_HALF_TOP
    face = (table.x - half, table.y + furniture.TABLE_FACE_TOPS[table.type], table.x + half,
            table.y + furniture.TABLE_LEG_BOTTOM)
    return [face] + chair_boxes(table)


def tables_overlap(a, b):
    return any(overlap(part, other) for part in table_parts(a) for other in table_parts(b))


def crosses(start, end, box):
    """Whether the segment from start to end passes inside the box."""
    low, high = 0.0, 1.0
    for origin, delta, lower, upper in ((start[0], end[0] - start[0], box[0], box[2]),
                                        (start[1], end[1] - start[1], box[1], box[3])):
        if delta == 0:
            if not lower < origin < upper:
                return False
            continue
        near, far = sorted(((lower - origin) / delta, (upper - origin) / delta))
        low, high = max(low, near), min(high, far)
    return low < high


def standing_box(x, y, size):
    """The box of a thing of size standing on its bottom centre (x, y)."""
    width, height = size
    return (x - width / 2, y - height, x + width / 2, y)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def decorate(plan, curve):
    sides = {-1: 0, 1: 0}
    for side, _ in arrange(curve):
        sides[side] += 1
    # An aquarium stands below a table alone on its side; where every side
    # holds a column of tables there is no room for one.
    aquarium_places = [(CENTRE + side * COLUMN_OFFSET, AQUARIUM_Y) for side in (1, -1)
                       if sides[side] < MOST_PER_COLUMN]
    beside = (curve.queues - 1) * QUEUE_SPACING // 2 + PLANT_BESIDE_QUEUES
    # A place that a table's chairs reach or that covers a spot where
    # people stand is left out.
    spots = [(node.x, node.y) for node in plan.of_type("table spot")]
    plant_places = [place for place in ((CENTRE - beside, PLANT_ROW),
                                        (CENTRE + beside, PLANT_ROW), *PLANT_BY_DOOR)
                    if not any(overlap(standing_box(*place, furniture.PLANT), part)
                               for table in plan.tables for part in table_parts(table))
                    and not any(overlap(standing_box(*place, furniture.PLANT), (x, y, x, y))
                                for x, y in spots)]
    picture_places = list(PICTURE_PLACES)
    for kind in curve.decorations:
        if kind in AQUARIUMS:
            if not aquarium_places:
                continue
            places, anchor = aquarium_places, ""
        elif kind == PICTURE:
            places, anchor = picture_places, "top"
        else:
            places, anchor = plant_places, ""
        if not places:
            raise ValueError(f"{curve.name}: no place left for a {kind}")
        plan.decorations.append(Placed(kind, *places.pop(0), anchor=anchor))


def floor_plan(curve):
    endless = curve.folder.startswith("scenario") and curve.name != "TUTORIAL"
    day_count = max(1, len(curve.days))
    plan = FloorPlan(curve.name)
    passage_ends = kitchen(plan, curve, day_count, endless)
    backs = queues(plan, curve.queues)
    dining_room(plan, curve, day_count, endless, backs, passage_ends)
    decorate(plan, curve)
    return plan


# The tutorial's hints that point into its restaurant, each arrow's tip
# from the thing it points at: the chef where the day begins, the first
# customer in the queue (its head), the table (its top right).
CHEF_ARROW = (14, -70)
CUSTOMER_ARROW = (14, -84)
TABLE_ARROW = (40, -110)
CHEF_HINT = 1
QUEUE_HINT = 3
TABLE_HINTS = (4, 7)


def tutorial_arrows(plan):
    """{hint id: [(x, y)]}: where the tutorial's hints point, from its plan."""
    def at(node_or_object, offset):
        return node_or_object.x + offset[0], node_or_object.y + offset[1]

    chef = plan.of_type("worker start")[0]
    front = plan.of_type("order queue front")[0]
    table = plan.tables[0]
    arrows = {CHEF_HINT: [at(chef, CHEF_ARROW)], QUEUE_HINT: [at(front, CUSTOMER_ARROW)]}
    for hint in TABLE_HINTS:
        arrows[hint] = [at(table, TABLE_ARROW)]
    return arrows
