#!/usr/bin/env python3
"""Checks the staged game data (DATA_DIR, the program's folder) that the
content tools and content/ produce.

usage: check_content.py DATA_DIR [unittest arguments]
"""

import filecmp
import subprocess
import sys
import tempfile
import unittest
import wave
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

DATA = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None
TOOLS = Path(__file__).resolve().parents[2] / "tools"
CONTENT_TOOLS = ("make_front_end_images.py", "make_front_end_sounds.py",
                 "make_front_end_fonts.py", "make_game_sounds.py",
                 "make_game_images.py", "make_staff_images.py",
                 "make_furniture_images.py", "make_appliance_images.py",
                 "make_appliance_sounds.py", "make_bubble_images.py",
                 "make_customer_images.py", "make_restaurants.py")
CONTENT_TOOLS += ("make_hud_images.py", "make_day_sounds.py")
CONTENT_TOOLS += ("make_day_dialogs.py",)

START_UP_SECTIONS = ("preloading", "default", "SECTION_GAMESCENE", "SECTION_DIALOGS",
                     "SECTION_SOUND", "SECTION_SELECTION_SCENE", "SECTION_LUNCHROOMDEFAULT",
                     "SECTION_START_DAY_DIALOG")
DESCRIPTION_FILES = ("properties/default.xml", "data/default_level_parameters.xml",
                     "properties/text.xml", "data/appliance_descriptions.xml",
                     "data/people_descriptions.xml", "data/career_descriptions.xml",
                     "data/scenario_descriptions.xml", "data/mood_and_reputation.xml",
                     "properties/resources.xml", "properties/dialogs.xml")

# Frames stacked from the top, by resource: buttons and knobs carry four
# (normal, over, pressed, disabled), switches eight, the cup four.
FRAME_COUNTS = {
    "FULLSCREEN_MINIMIZE": 4, "FULLSCREEN_RESTORE": 4, "FULLSCREEN_QUIT": 4,
    "BUTTON_DIALOG": 4, "BUTTON_DIALOG_YES": 4, "BUTTON_DIALOG_NO": 4,
    "BUTTON_MENU": 4, "BUTTON_MENU_SMALL": 4, "BUTTON_NAME_SLOT": 4,
    "SLIDER_KNOB": 4, "SLIDER_MINUS": 4, "SLIDER_PLUS": 4,
    "SCROLL_KNOB": 4, "SCROLL_UP": 4, "SCROLL_DOWN": 4,
    "DIALOGBORDER_COFFEECUP": 4, "SWITCH_CHECK": 8, "SWITCH_TAB": 8,
    "EFFECT_SPARKLE": 14, "COIN_ROTATE": 18,
    "EXCLAMATION_MARK_OVEN": 4, "EXCLAMATION_MARK_STOVE": 4,
    "OVEN_WORKING": 2, "OVEN_READY": 2, "OVEN_BURNED": 4, "SMOKE_TRAILS": 4,
    "BLENDER1_WORKING": 4, "BLENDER2_WORKING": 4, "TREAT_BUTTON": 4,
    "TOMATO_MESS": 4, "PUMPKIN_MESS": 4,
    "SANDWICH": 4, "SALAD": 4, "CAPPU": 4, "LATE": 4, "TEA": 4, "COOKIES": 4, "PIE": 4,
    "BANANA": 4, "STRAWBERRY": 4, "TOMATO": 4, "PUMPKIN": 4,
}
# The customers' looks, their strips and the mood-change icon (up, down).
CUSTOMER_LOOKS = ("OFFICE_WORKER", "STUDENT", "GRANDPA", "TOURIST", "BUILDER", "RUDE_GUY",
                  "STAR", "DRIFTER", "GHOST")
CUSTOMER_STRIPS = {
    "_NEUTRAL": 1, "_HAPPY": 1, "_ANGRY": 1, "_BACK": 6, "_FRONT": 6, "_RIGHT": 8, "_LEFT": 8,
    "_BACK_ANGRY": 6, "_FRONT_ANGRY": 6, "_RIGHT_ANGRY": 8, "_LEFT_ANGRY": 8, "_EAT_LEFT": 2,
    "_EAT_RIGHT": 2, "_READ_LEFT": 1, "_READ_RIGHT": 1, "_ORDER_LEFT": 1, "_ORDER_RIGHT": 1,
    "_SIT_LEFT_ANGRY": 1, "_SIT_RIGHT_ANGRY": 1, "_SIT_LEFT_HAPPY": 1, "_SIT_RIGHT_HAPPY": 1,
    "_EAT_LEFT_ANGRY": 2, "_EAT_RIGHT_ANGRY": 2,
}
FRAME_COUNTS.update({look + suffix: count for look in CUSTOMER_LOOKS
                     for suffix, count in CUSTOMER_STRIPS.items()})
FRAME_COUNTS["ICON_MOODCHANGES"] = 2
# The customers' ear steam and beating heart.
FRAME_COUNTS.update({"EAR_STEAM_LEFT": 4, "EAR_STEAM_RIGHT": 4, "BEATING_HEART": 6})
# The effects' frame (or whole picture) sizes, which their sprites are placed by.
EFFECT_FRAME_SIZES = {
    "EFFECT_SPARKLE": (24, 24), "COIN_ROTATE": (24, 24), "TREAT_HEART_SMALL": (18, 16),
    "TREAT_HEART_BIG": (34, 30), "STARSTAR": (15, 15),
}
# The ear steam stands beside the head (the people descriptions' offsets).
EFFECT_FRAME_SIZES.update({"EAR_STEAM_LEFT": (16, 16), "EAR_STEAM_RIGHT": (16, 16),
                           "BEATING_HEART": (28, 16)})
# The HUD: the clock's hand turns in 24 frames, the reputation meter shows
# four stages, and the glow covers one of them.
FRAME_COUNTS.update({"CLOCK_HAND": 24, "REPMETER": 4, "BUTTON_GAME_PAUSE": 4,
                     "BUTTON_GAME_MENU": 4})
HUD_FRAME_SIZES = {"REPMETER": (96, 32), "REPMETER_GLOW": (96, 32), "GAME_BORDER": (800, 37)}
BORDER_Y = 563
# The clock hangs its plate at (6, -19) from the middle of its face's left
# edge.
CLOCK_PLATE_OFFSET = (6, -19)
SCREEN = (800, 600)
# The restaurant's effects and how long each lasts, in seconds.
GAME_SOUNDS = {"SOUND_REGISTER_END": 0.4, "SOUND_GOAL_SCORE": 0.8,
               "SOUND_TRAY_THROW": 0.35, "SOUND_TRAY_READY": 0.3, "SOUND_TRAY_FULL": 0.4,
               # The oven timer repeats its alert every second.
               "SOUND_OVEN_READY_ALERT": 0.5, "SOUND_BLENDER_LOOP": 0.6}
GAME_SOUNDS.update({"SOUND_CUSTOMER_ENTERS": 0.7, "SOUND_CUSTOMER_FINISHED_EATING": 0.5,
                    "SOUND_CUSTOMER_FINISHED_EATING_ALT": 0.55})
GAME_SOUNDS.update({"SOUND_CUSTOMER_OUT_ANGRY": 0.6, "SOUND_CUSTOMER_WANTS_TO_PAY": 0.45,
                    "SOUND_CUSTOMER_ORDERS": 0.4, "SOUND_GIVE_TREAT": 0.6,
                    "SOUND_CUSTOMER_EATING_LOOP_0": 2.0, "SOUND_CUSTOMER_EATING_LOOP_1": 2.0,
                    "SOUND_CUSTOMER_EATING_LOOP_2": 2.0})
GAME_SOUNDS.update({"SOUND_START_GAME": 1.3, "SOUND_STORE_OPENS": 0.9,
                    "SOUND_STORE_CLOSES": 1.0, "SOUND_LEVEL_WON": 1.8,
                    "SOUND_LEVEL_FAILED": 1.5, "SOUND_NEW_HIGHSCORE": 1.3, "SOUND_PAUSE": 0.3,
                    "SOUND_UNPAUSE": 0.3, "SOUND_HIGHLIGHT_RESTAURANT": 0.5})
GAME_SOUNDS.update({"SOUND_END_LEVEL_MONEY_COUNT_LOOP": 0.6,
                    "SOUND_END_LEVEL_MONEY_COUNTED": 1.0})
# Sounds that play looping: their end runs into their start without a jump.
SEAMLESS_LOOPS = ("SOUND_END_LEVEL_MONEY_COUNT_LOOP",)
# The trays' pieces, which the trays lay side by side, one centre a place.
TRAY_PIECE_SIZES = {"TRAY_LEFT": (12, 32), "TRAY_CENTER": (44, 32), "TRAY_RIGHT": (12, 32)}
# The speech bubble lays its icons 7 px into the corner pieces and their
# fade-ins 5 px in from its corner, so the corners are 12 px square; the
# narrowest bubble (one 40 px icon) has a 28 px bottom run for its pointer.
BUBBLE_CORNER = 12
BUBBLE_NARROWEST_RUN = 28

# The level parameters; the last three defaults are decimals, the rest integers.
LEVEL_PARAMETERS = (
    "THINK_TIME_SHORT_MIN", "THINK_TIME_SHORT_MAX", "THINK_TIME_NORMAL_MIN",
    "THINK_TIME_NORMAL_MAX", "THINK_TIME_LONG_MIN", "THINK_TIME_LONG_MAX",
    "EAT_TIME_SHORT_MIN", "EAT_TIME_SHORT_MAX", "EAT_TIME_NORMAL_MIN",
    "EAT_TIME_NORMAL_MAX", "EAT_TIME_LONG_MIN", "EAT_TIME_LONG_MAX",
    "TIP_BIG", "TIP_NORMAL", "TIP_SMALL",
    "ORDER_ITEMS_SMALL_MIN", "ORDER_ITEMS_SMALL_MAX", "ORDER_ITEMS_NORMAL_MIN",
    "ORDER_ITEMS_NORMAL_MAX", "ORDER_ITEMS_BIG_MIN", "ORDER_ITEMS_BIG_MAX",
    "PATIENCE_MULTIPLIER_IMPATIENT", "PATIENCE_MULTIPLIER_NORMAL",
    "PATIENCE_MULTIPLIER_PATIENT", "DEFAULT_START_MOOD", "CUSTOMER_GET_ANGRY_WAITING_TIME")
DECIMAL_PARAMETERS = ("PATIENCE_MULTIPLIER_IMPATIENT", "PATIENCE_MULTIPLIER_NORMAL",
                      "PATIENCE_MULTIPLIER_PATIENT")
CAREER_LEVELS = "data/career_game_level_descriptions"
SCENARIO_LEVELS = "data/scenario_game_level_descriptions"
TUTORIAL_LEVEL = "TUTORIAL"


def level_files():
    """(folder, file) of every staged level file."""
    return [(folder, path) for folder in (CAREER_LEVELS, SCENARIO_LEVELS)
            for path in sorted((DATA / folder).glob("*.xml"))]


def item(node, key):
    """A key of a value-tree node, written as an attribute or a typed child:
    its text, or None when absent."""
    if key in node.attrib:
        return node.get(key)
    child = node.find(f"*[@id='{key}']")
    return None if child is None else child.get("value")


def keys(node):
    """Every key of a value-tree node: its attributes and its children's ids."""
    return {k for k in node.attrib if k != "id"} | {c.get("id") for c in node}


def resources():
    """(section, kind, name, file) of every resource in resources.xml."""
    root = ElementTree.parse(DATA / "properties/resources.xml").getroot()
    found = []
    for section in root.find("Vector[@id='Sections']"):
        for resource in section:
            # A font's glyph image is its "mask" or its "file".
            file = resource.get("file") or resource.get("mask")
            found.append((section.get("name"), resource.tag, resource.get("id"), file))
    return found


def image(name):
    file = next(f for _, kind, n, f in resources() if kind == "Image" and n == name)
    return Image.open(DATA / file)


class Descriptions(unittest.TestCase):
    def test_every_description_file_is_well_formed(self):
        for name in DESCRIPTION_FILES:
            with self.subTest(name):
                ElementTree.parse(DATA / name)

    def test_start_up_sections_exist(self):
        root = ElementTree.parse(DATA / "properties/resources.xml").getroot()
        named = {section.get("name") for section in root.find("Vector[@id='Sections']")}
        self.assertEqual(set(START_UP_SECTIONS) - named, set())

    def test_menu_music_exists_as_ogg(self):
        root = ElementTree.parse(DATA / "properties/default.xml").getroot()
        music = root.find("String[@id='MUSIC_SELECTION']").get("value")
        self.assertEqual((DATA / music).read_bytes()[:4], b"OggS")

    def test_default_level_parameters_are_the_26_of_their_kinds(self):
        root = ElementTree.parse(DATA / "data/default_level_parameters.xml").getroot()
        kinds = {item.get("id"): item.tag for item in root}
        self.assertEqual(list(kinds), list(LEVEL_PARAMETERS))
        for name in LEVEL_PARAMETERS:
            with self.subTest(name):
                self.assertEqual(kinds[name],
                                 "Double" if name in DECIMAL_PARAMETERS else "Integer")
                self.assertGreater(float(item(root, name)), 0)

    def test_every_level_file_holds_its_level(self):
        root = ElementTree.parse(DATA / "properties/resources.xml").getroot()
        sections = {section.get("name") for section in root.find("Vector[@id='Sections']")}
        self.assertIn((SCENARIO_LEVELS, DATA / SCENARIO_LEVELS / "SAMPLE.xml"), level_files())
        for folder, path in level_files():
            with self.subTest(str(path.relative_to(DATA))):
                levels = ElementTree.parse(path).getroot().findall(f"Node[@id='{path.stem}']")
                self.assertEqual(len(levels), 1)
                level = levels[0]
                days = level.findall("Vector[@id='daysDescriptions']/*")
                numbers = [item(day, "number") for day in days]
                if folder == CAREER_LEVELS or path.stem == TUTORIAL_LEVEL:
                    self.assertEqual(numbers, [str(n) for n in range(1, len(days) + 1)])
                for day in days:
                    changes = day.find("Node[@id='Day_Change_Values']")
                    if changes is not None and item(changes, "MONEYTARGET_CHANGE") is not None:
                        self.assertIsNotNone(item(changes, "MONEYTARGET_MAX"))
                    specific = day.find("Node[@id='Day_Specific_Values']")
                    if specific is not None:
                        self.assertEqual(keys(specific) - set(LEVEL_PARAMETERS), set())
                background = item(level, "background_image_section")
                if background is not None:
                    # A game's end unloads it, so it must serve nothing else.
                    self.assertIn(background, sections)
                    self.assertNotIn(background, START_UP_SECTIONS)

    def test_sample_level_has_every_kind_of_day(self):
        level = ElementTree.parse(DATA / SCENARIO_LEVELS / "SAMPLE.xml").getroot()
        days = level.findall("Node[@id='SAMPLE']/Vector[@id='daysDescriptions']/Node")
        self.assertEqual([item(day, "number") for day in days], ["-1", "1", "2", "3", None])
        for day in days:
            self.assertLessEqual({"moneyTarget", "customersTarget", "ProductsAtStart", "rate",
                                  "Day_Change_Values", "Day_Specific_Values"}, keys(day))


class Resources(unittest.TestCase):
    def test_every_resource_file_reads_as_its_kind(self):
        for section, kind, name, file in resources():
            with self.subTest(f"{section}/{name}"):
                path = DATA / file
                if kind == "Image":
                    with Image.open(path) as picture:
                        self.assertEqual(picture.format, "PNG")
                        picture.load()
                elif kind == "Sound":
                    # The sound library opens samples as 16-bit mono.
                    with wave.open(str(path)) as sound:
                        self.assertEqual((sound.getnchannels(), sound.getsampwidth()), (1, 2))
                        self.assertGreater(sound.getnframes(), 0)
                elif kind == "Font":
                    with Image.open(path) as glyphs:
                        self.assertEqual(glyphs.mode, "RGBA")
                else:
                    self.fail(f"unexpected kind {kind}")

    def test_frames_have_equal_heights(self):
        for name, count in FRAME_COUNTS.items():
            with self.subTest(name):
                self.assertEqual(image(name).height % count, 0)

    def test_dialog_frame_pieces_join(self):
        def size(piece):
            return image("DIALOGBORDER_" + piece).size
        top, left = size("TOP_CENTER")[1], size("LEFT")[0]
        right, bottom = size("RIGHT")[0], size("BOTTOM_CENTER")[1]
        for corner, (width, height) in (("TOP_LEFT", (left, top)), ("TOP_RIGHT", (right, top)),
                                        ("BOTTOM_LEFT", (left, bottom)),
                                        ("BOTTOM_RIGHT", (right, bottom))):
            with self.subTest(corner):
                self.assertEqual(size(corner), (width, height))
        # The border painter steps along each edge by the piece's length.
        self.assertGreater(size("TOP_CENTER")[0], 0)
        self.assertGreater(size("LEFT")[1], 0)
        self.assertEqual(size("TOP_CENTER")[0], size("BOTTOM_CENTER")[0])
        self.assertEqual(size("LEFT")[1], size("RIGHT")[1])
        # The centre is drawn once, not repeated: it must cover a full-screen dialog.
        centre = size("CENTER")
        self.assertGreaterEqual(centre[0], SCREEN[0] - left - right)
        self.assertGreaterEqual(centre[1], SCREEN[1] - top - bottom)

    def test_game_sounds_are_effects_of_their_length(self):
        effects = {name: file for section, kind, name, file in resources()
                   if section == "SECTION_SOUND" and kind == "Sound"}
        for name, seconds in GAME_SOUNDS.items():
            with self.subTest(name):
                with wave.open(str(DATA / effects[name])) as sound:
                    self.assertAlmostEqual(sound.getnframes() / sound.getframerate(), seconds,
                                           places=2)

    def test_loops_join_without_a_jump(self):
        effects = {name: file for section, kind, name, file in resources()
                   if section == "SECTION_SOUND" and kind == "Sound"}
        for name in SEAMLESS_LOOPS:
            with self.subTest(name):
                with wave.open(str(DATA / effects[name])) as sound:
                    frames = sound.readframes(sound.getnframes())
                samples = [int.from_bytes(frames[i:i + 2], "little", signed=True)
                           for i in range(0, len(frames), 2)]
                largest_step = max(abs(b - a) for a, b in zip(samples, samples[1:]))
                self.assertLessEqual(abs(samples[0] - samples[-1]), largest_step)

    def test_effect_frames_have_their_sizes(self):
        for name, size in EFFECT_FRAME_SIZES.items():
            with self.subTest(name):
                width, height = image(name).size
                self.assertEqual((width, height // FRAME_COUNTS.get(name, 1)), size)

    def test_tray_pieces_have_their_sizes(self):
        for name, size in TRAY_PIECE_SIZES.items():
            with self.subTest(name):
                self.assertEqual(image(name).size, size)

    def test_speech_bubble_pieces_join(self):
        def size(piece):
            return image("SPEECHBUBBLE_" + piece).size
        for corner in ("TOPLEFT", "TOPRIGHT", "BOTTOMLEFT", "BOTTOMRIGHT"):
            with self.subTest(corner):
                self.assertEqual(size(corner), (BUBBLE_CORNER, BUBBLE_CORNER))
        # The edges repeat by their lengths along the run.
        self.assertEqual(size("TOP"), size("BOTTOM"))
        self.assertEqual(size("TOP")[1], BUBBLE_CORNER)
        self.assertEqual(size("LEFT"), size("RIGHT"))
        self.assertEqual(size("LEFT")[0], BUBBLE_CORNER)
        self.assertEqual(size("MIDDLE"), (size("TOP")[0], size("LEFT")[1]))
        root = ElementTree.parse(DATA / "properties/default.xml").getroot()
        overlap = int(root.find("Integer[@id='POINTY_THING_OVERLAP_Y']").get("value"))
        pointer_width, pointer_height = size("POINTY")
        self.assertLessEqual(pointer_width, BUBBLE_NARROWEST_RUN)
        self.assertGreater(pointer_height, overlap)
        # The pointer's first rows are the bottom edge's last ones, opened.
        pointer = image("SPEECHBUBBLE_POINTY").convert("RGBA")
        bottom = image("SPEECHBUBBLE_BOTTOM").convert("RGBA")
        for row in range(overlap):
            with self.subTest(row=row):
                edge = bottom.getpixel((0, BUBBLE_CORNER - overlap + row))
                self.assertEqual(pointer.getpixel((0, row)), edge)
                self.assertEqual(pointer.getpixel((pointer_width - 1, row)), edge)

    def test_question_mark_frames_share_one_size(self):
        sizes = {image(f"ICON_QUESTIONMARK_{frame}").size for frame in range(4)}
        self.assertEqual(len(sizes), 1)

    def test_hud_pieces_have_their_sizes_and_fit_the_screen(self):
        for name, size in HUD_FRAME_SIZES.items():
            with self.subTest(name):
                width, height = image(name).size
                self.assertEqual((width, height // FRAME_COUNTS.get(name, 1)), size)
        self.assertEqual(BORDER_Y + HUD_FRAME_SIZES["GAME_BORDER"][1], SCREEN[1])
        root = ElementTree.parse(DATA / "properties/default.xml").getroot()

        def integer(name):
            return int(root.find(f"Integer[@id='{name}']").get("value"))
        face_width, face_height = image("CLOCK_MAIN").size
        face = (integer("clockx"), integer("clocky") - face_height // 2)
        face = face + (face[0] + face_width, face[1] + face_height)
        plate_width, plate_height = image("CLOCK_PLATE").size
        plate_x = integer("clockx") + CLOCK_PLATE_OFFSET[0]
        plate_y = integer("clocky") + CLOCK_PLATE_OFFSET[1]
        self.assertLessEqual(plate_x + plate_width, face[2])
        self.assertLessEqual(plate_y + plate_height, face[3])
        meter_width, meter_height = HUD_FRAME_SIZES["REPMETER"]
        meter = (integer("REPMETER_X"), integer("REPMETER_Y"))
        meter = meter + (meter[0] + meter_width, meter[1] + meter_height)
        for name, box in (("clock", face), ("meter", meter)):
            with self.subTest(name):
                self.assertGreaterEqual(min(box[0], box[1]), 0)
                self.assertLessEqual(box[2], SCREEN[0])
                self.assertLessEqual(box[3], integer("KITCHEN_Y"))
        self.assertLessEqual(meter[2], face[0])

    def test_game_music_exists_as_ogg(self):
        root = ElementTree.parse(DATA / "properties/default.xml").getroot()
        music = root.find("String[@id='MUSIC_GAME']").get("value")
        self.assertEqual((DATA / music).read_bytes()[:4], b"OggS")

    def test_product_buttons_stand_clear_of_each_other_and_other_appliances(self):
        """A click goes to the button made first, not the one drawn on top, and
        an appliance drawn later hides what it covers: on every day no product
        button may touch another button or another appliance's picture."""
        described = ElementTree.parse(DATA / "data/appliance_descriptions.xml").getroot()
        kinds = {node.get("id"): node for node in described.find("Node")}

        def box(x, y, size):
            return (x, y, x + size[0], y + size[1])

        def touch(a, b):
            return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]

        button = image("SANDWICH").size
        button = (button[0], button[1] // FRAME_COUNTS["SANDWICH"])
        for _, path in level_files():
            level = ElementTree.parse(path).getroot().find(f"Node[@id='{path.stem}']")
            standing = level.find("Vector[@id='appliances']")
            for day in "123456789":
                pictures, buttons = [], []
                for entry in standing:
                    if entry.get("achieved_idx") not in ("-", None) and \
                            day not in entry.get("achieved_idx"):
                        continue
                    kind, x, y = entry.get("type"), int(entry.get("x")), int(entry.get("y"))
                    width, height = image(item(kinds[kind], "graphic")).size
                    pictures.append((kind, (x - width / 2, y - height, x + width / 2, y)))
                    for product in kinds[kind].find("Vector[@id='products']"):
                        place = (x + int(product.get("prodx")), y + int(product.get("prody")))
                        buttons.append((kind, product.get("name"), box(*place, button)))
                for index, (kind, name, area) in enumerate(buttons):
                    others = list(buttons[:index])
                    others += [(k, "picture", a) for k, a in pictures if k != kind]
                    for other_kind, other, other_area in others:
                        with self.subTest(level=path.stem, day=day, button=(kind, name),
                                          other=(other_kind, other)):
                            self.assertFalse(touch(area, other_area))

    def test_backgrounds_fill_the_screen(self):
        for name in ("BACKGROUND_LOADING", "BACKGROUND_MENU"):
            with self.subTest(name):
                self.assertEqual(image(name).size, SCREEN)
        # Each restaurant's floor plan has the one name, in a section of its own.
        plans = [(section, file) for section, kind, name, file in resources()
                 if kind == "Image" and name == "BACKGROUND"]
        self.assertTrue(plans)
        for section, file in plans:
            with self.subTest(section):
                with Image.open(DATA / file) as picture:
                    self.assertEqual(picture.size, SCREEN)


class Tools(unittest.TestCase):
    def test_tools_make_the_same_files_again(self):
        with tempfile.TemporaryDirectory() as out:
            for tool in CONTENT_TOOLS:
                subprocess.run([sys.executable, str(TOOLS / tool), out], check=True)
            made = [p.relative_to(out) for p in Path(out).rglob("*") if p.is_file()]
            self.assertTrue(made)
            for file in made:
                with self.subTest(str(file)):
                    self.assertTrue(filecmp.cmp(Path(out) / file, DATA / file, shallow=False))


def curve():
    sys.path.insert(0, str(TOOLS))
    from restaurants import curve as module
    return module


def day_target(day):
    return int(item(day, "moneyTarget"))


class Curve(unittest.TestCase):
    """The difficulty curve the level files are written from."""

    @classmethod
    def setUpClass(cls):
        cls.curve = curve()
        cls.career = [cls.curve.LEVELS[plan.name] for plan in cls.curve.CAREER]

    def group_mean(self, group, measure):
        values = [measure(level) for level in self.career if level.group == group]
        return sum(values) / len(values)

    def test_each_group_is_harder_than_the_one_before(self):
        def waiting(level):
            return sum(float(item(day.find("Node[@id='Day_Specific_Values']"),
                                  "CUSTOMER_GET_ANGRY_WAITING_TIME"))
                       for day in level.days)
        # (measure, whether it rises along the groups)
        measures = {
            "targets": (lambda level: sum(map(day_target, level.days)), True),
            "shift": (lambda level: level.shift_duration, True),
            "rate": (lambda level: sum(float(item(day, "rate")) for day in level.days), False),
            "patience": (waiting, False),
            "tables": (lambda level: len(level.tables), True),
        }
        groups = sorted({level.group for level in self.career})
        self.assertEqual(groups, [0, 1, 2, 3])
        for name, (measure, rises) in measures.items():
            with self.subTest(name):
                means = [self.group_mean(group, measure) for group in groups]
                ordered = sorted(means) if rises else sorted(means, reverse=True)
                self.assertEqual(means, ordered)
                self.assertNotEqual(means[0], means[-1])
        queues = [self.group_mean(group, lambda level: level.queues) for group in groups]
        self.assertEqual(queues, sorted(queues))
        self.assertEqual((min(queues), max(queues)), (1, 3))

    def test_a_careers_days_grow_busier(self):
        for level in self.career + [self.curve.LEVELS["TABLECITY"]]:
            with self.subTest(level.name):
                self.assertEqual([item(day, "number") for day in level.days],
                                 [str(n) for n in range(1, self.curve.DAYS + 1)])
                targets = [day_target(day) for day in level.days]
                rates = [float(item(day, "rate")) for day in level.days]
                self.assertEqual(targets, sorted(set(targets)))
                self.assertEqual(rates, sorted(set(rates), reverse=True))
                self.assertGreater(rates[-1], 0)

    def test_the_career_shows_every_appliance_and_product(self):
        products = self.curve.appliance_products()
        career_kinds = {appliance.kind for level in self.career for appliance in level.appliances}
        self.assertEqual(career_kinds, set(products))
        career_products = {product.get("value") for level in self.career for day in level.days
                           for product in day.iterfind("Vector[@id='ProductsAtStart']/Node/String")}
        self.assertEqual(career_products, {name for names in products.values() for name in names})

    def test_every_appliance_works_on_each_day_it_stands(self):
        """It offers a product of the menu so far; a jar has its oven, an
        oven a jar to fill."""
        products = self.curve.appliance_products()
        root = ElementTree.parse(DATA / "data/appliance_descriptions.xml").getroot()
        fills = {oven.get("id"): {item(oven, key) for key in ("appliance_togiveto1",
                                                               "appliance_togiveto2")} - {"", None}
                 for oven in root.iterfind("Node/AutoAppliance")}
        for level in self.curve.LEVELS.values():
            menu = set()
            for number, day in enumerate(level.days, 1):
                menu |= {product.get("value") for product in
                         day.iterfind("Vector[@id='ProductsAtStart']/Node/String")}
                standing = {appliance.kind for appliance in level.appliances
                            if appliance.first_day <= number}
                for kind in standing:
                    with self.subTest(level=level.name, day=number, appliance=kind):
                        if kind in fills:
                            self.assertTrue(fills[kind] & standing)
                        else:
                            self.assertTrue(set(products[kind]) & menu)
                        if any(kind in jars for jars in fills.values()):
                            self.assertTrue(any(kind in fills[oven] for oven in standing
                                                if oven in fills))

    def test_a_days_maxima_fit_its_queues_and_tables(self):
        for level in self.curve.LEVELS.values():
            for number, day in enumerate(level.days, 1):
                tables = sum(1 for table in level.tables if table.first_day <= number)
                for period in day.iterfind("Vector[@id='SpawnPeriods']/Node"):
                    with self.subTest(level=level.name, day=number, when=item(period, "when")):
                        self.assertLessEqual(int(item(period, "maxCounterCustomers")),
                                             level.queues * self.curve.QUEUE_PLACES)
                        self.assertLessEqual(int(item(period, "maxGroups")), tables)

    def test_a_scenarios_target_grows_to_its_cap_on_day_eight(self):
        for plan in self.curve.SCENARIOS:
            level = self.curve.LEVELS[plan.name]
            with self.subTest(level.name):
                self.assertEqual([item(day, "number") for day in level.days], ["-1"])
                changes = level.days[0].find("Node[@id='Day_Change_Values']")
                step = int(item(changes, "MONEYTARGET_CHANGE"))
                cap = int(item(changes, "MONEYTARGET_MAX"))
                self.assertGreater(step, 0)
                self.assertEqual(day_target(level.days[0]) + 7 * step, cap)

    def test_a_scenario_is_gentler_than_its_groups_career(self):
        """Three customers leaving angry end a scenario's day."""
        def most(level, key):
            return max(int(item(period, key)) for day in level.days
                       for period in day.iterfind("Vector[@id='SpawnPeriods']/Node"))

        def waiting(day):
            return float(item(day.find("Node[@id='Day_Specific_Values']"),
                              "CUSTOMER_GET_ANGRY_WAITING_TIME"))
        for plan in self.curve.SCENARIOS:
            scenario = self.curve.LEVELS[plan.name]
            career = [level for level in self.career if level.group == plan.group]
            with self.subTest(scenario.name):
                for key in ("maxCounterCustomers", "maxGroups"):
                    self.assertLess(most(scenario, key), max(most(level, key) for level in career))
                self.assertGreater(waiting(scenario.days[0]),
                                   max(waiting(day) for level in career for day in level.days))

    def test_master_scores_lie_above_the_sum_of_the_targets(self):
        """A scenario's over the ten days a player is expected to reach."""
        scenario_days = 10
        for list_name in ("career_descriptions", "scenario_descriptions"):
            root = ElementTree.parse(DATA / f"data/{list_name}.xml").getroot()
            for entry in root.find(f"Vector[@id='{list_name}']"):
                level = self.curve.LEVELS[entry.get("id")]
                with self.subTest(level.name):
                    changes = level.days[0].find("Node[@id='Day_Change_Values']")
                    if changes is None:
                        targets = [day_target(day) for day in level.days]
                    else:
                        step, cap = (int(item(changes, key))
                                     for key in ("MONEYTARGET_CHANGE", "MONEYTARGET_MAX"))
                        targets = [min(day_target(level.days[0]) + day * step, cap)
                                   for day in range(scenario_days)]
                    self.assertGreater(int(item(entry, "master_score")), sum(targets))

    def test_the_tutorials_periods_follow_its_stored_progress(self):
        day, = self.curve.LEVELS["TUTORIAL"].days
        self.assertEqual([item(period, "when") for period in
                          day.iterfind("Vector[@id='SpawnPeriods']/Node")],
                         ["0", "30", "60", "90"])
        self.assertEqual(self.curve.LEVELS["TUTORIAL"].shift_duration, -1)


class Plans(unittest.TestCase):
    """The floor plans the restaurants are made from."""

    def test_the_tutorials_hints_point_into_its_restaurant(self):
        sys.path.insert(0, str(TOOLS))
        from restaurants import curve as levels, plans
        arrows = plans.tutorial_arrows(plans.floor_plan(levels.LEVELS["TUTORIAL"]))
        root = ElementTree.parse(DATA / "properties/text.xml").getroot()
        for hint, points in arrows.items():
            with self.subTest(hint=hint):
                shown = [(int(item(point, "x")), int(item(point, "y"))) for point in
                         root.iterfind(f"Node[@id='hint_desc_{hint}']"
                                       "/Vector[@id='ARROW_POSITIONS']/Node")]
                self.assertEqual(shown, points)

    def test_tables_chairs_and_glows_leave_each_other_room(self):
        sys.path.insert(0, str(TOOLS))
        from restaurants import curve as levels, plans
        for name, described in levels.LEVELS.items():
            tables = plans.floor_plan(described).tables
            self.assertEqual(len(tables), len(described.tables))
            for index, table in enumerate(tables):
                for other in tables[:index]:
                    with self.subTest(level=name, table=(table.type, table.x, table.y),
                                      other=(other.type, other.x, other.y)):
                        self.assertFalse(plans.tables_overlap(table, other))

    def test_walks_go_round_the_tables(self):
        """No path crosses a table's face or a chair but the staff's way onto
        the table they clean. The table city's middle tables shut its walks
        along the walls off from the aisle, so it is left out."""
        sys.path.insert(0, str(TOOLS))
        from restaurants import curve as levels, plans
        for name, described in levels.LEVELS.items():
            if name == "TABLECITY":
                continue
            plan = plans.floor_plan(described)
            at = {node.number: node for node in plan.nodes}
            for a, b in plan.paths:
                start, end = (at[a].x, at[a].y), (at[b].x, at[b].y)
                for table in plan.tables:
                    clean_spot = (table.x, table.y - plans.CLEAN_SPOT_ABOVE)
                    if clean_spot in (start, end):
                        continue
                    with self.subTest(level=name, path=(start, end), table=(table.x, table.y)):
                        self.assertFalse(any(plans.crosses(start, end, part)
                                             for part in plans.solid_parts(table)))

    def test_a_path_crosses_a_box_only_through_its_inside(self):
        sys.path.insert(0, str(TOOLS))
        from restaurants import plans
        box = (10, 10, 20, 20)
        cases = [((0, 15), (30, 15), True), ((15, 0), (15, 30), True),
                 ((0, 0), (30, 30), True), ((12, 12), (14, 14), True),
                 ((0, 10), (30, 10), False), ((20, 0), (20, 30), False),
                 ((0, 0), (9, 30), False), ((0, 21), (30, 40), False), ((0, 20), (10, 10), False)]
        for start, end, expected in cases:
            with self.subTest(start=start, end=end):
                self.assertEqual(plans.crosses(start, end, box), expected)

    def test_a_plant_stands_clear_of_the_tables(self):
        sys.path.insert(0, str(TOOLS))
        from restaurants import curve as levels, plans
        for name, described in levels.LEVELS.items():
            plan = plans.floor_plan(described)
            for plant in (d for d in plan.decorations if d.type == "PLANT"):
                for table in plan.tables:
                    with self.subTest(level=name, plant=(plant.x, plant.y)):
                        self.assertFalse(any(
                            plans.overlap(plans.standing_box(plant.x, plant.y,
                                                             plans.furniture.PLANT), part)
                            for part in plans.table_parts(table)))


if __name__ == "__main__":
    unittest.main(verbosity=2)
