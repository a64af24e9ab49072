#!/usr/bin/env python3
"""Draws the restaurant's customers into OUT/images: five everyday looks
(office worker, student, grandpa, tourist, builder), the rude guy, the star,
the drifter and the ghost's pale sheet, each in every animation a customer
plays, with the outlines its glow shows by mood, the mood-change icon and
the steam an angry customer blows from its ears.

Every frame is 64 x 132, stacked from the top. A standing figure's feet lie
39 px above the frame's bottom edge (the point the game anchors customers
at) and its head's top 88 px above them. A seated figure touches the seat at
that point, its legs towards the side it faces; the chairs' sit points and
the people descriptions' sit anchors put it on the cushion. Only the figure
is opaque: the game picks customers by their pixels' alpha.

usage: make_customer_images.py OUT
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from PIL import Image, ImageChops, ImageFilter, ImageOps  # noqa: E402

from content import palette as p  # noqa: E402
from content.figure import (OUTLINE, SKIN, SKIN_BROWN, SKIN_PALE, SKIN_TAN, brows,  # noqa: E402
                            eyes, flushed, hand, head, limb, mouth, shoe)
from content.sketch import Sketch, save, stack_frames  # noqa: E402

FRAME_WIDTH = 64
FRAME_HEIGHT = 132
FEET = FRAME_HEIGHT - 39
HEAD_RADIUS = 12
# A hat's lower edge above the head's centre, clear of the eyes.
HAT_ABOVE_CENTRE = 5
FIGURE = 88
LEG = 32
TORSO = 30
NECK = 2
SEATED_TORSO = 32
# The seated head leans this far towards the table.
SEATED_LEAN = 2
THIGH = 18
SHIN = 28

# Outline widths of the glows, in pixels around the standing figure.
GLOW_WIDTH = 3
GLOWS = (("_ANGRY_GLOW", p.TOMATO), ("_NEUTRAL_GLOW", p.MUSTARD), ("_HAPPY_GLOW", p.BASIL))
ICON = 24
# The ear steam: square frames beside the head, their ear side at the head's
# middle height, the puffs drifting up and away from it.
STEAM = 16
STEAM_FRAMES = 4
STEAM_PUFFS = 2

# (suffix, frames, facing, pose, mood); facing front, back, left, right;
# the seated poses face the side their chair faces.
STRIPS = (
    ("_NEUTRAL", 1, "front", "stand", "neutral"),
    ("_HAPPY", 1, "front", "stand", "happy"),
    ("_ANGRY", 1, "front", "stand", "angry"),
    ("_BACK", 6, "back", "walk", "neutral"),
    ("_FRONT", 6, "front", "walk", "neutral"),
    ("_RIGHT", 8, "right", "walk", "neutral"),
    ("_LEFT", 8, "left", "walk", "neutral"),
    ("_BACK_ANGRY", 6, "back", "walk", "angry"),
    ("_FRONT_ANGRY", 6, "front", "walk", "angry"),
    ("_RIGHT_ANGRY", 8, "right", "walk", "angry"),
    ("_LEFT_ANGRY", 8, "left", "walk", "angry"),
    ("_EAT_LEFT", 2, "left", "eat", "neutral"),
    ("_EAT_RIGHT", 2, "right", "eat", "neutral"),
    ("_READ_LEFT", 1, "left", "read", "neutral"),
    ("_READ_RIGHT", 1, "right", "read", "neutral"),
    ("_ORDER_LEFT", 1, "left", "order", "neutral"),
    ("_ORDER_RIGHT", 1, "right", "order", "neutral"),
    ("_SIT_LEFT_ANGRY", 1, "left", "sit", "angry"),
    ("_SIT_RIGHT_ANGRY", 1, "right", "sit", "angry"),
    ("_SIT_LEFT_HAPPY", 1, "left", "sit", "happy"),
    ("_SIT_RIGHT_HAPPY", 1, "right", "sit", "happy"),
    ("_EAT_LEFT_ANGRY", 2, "left", "eat", "angry"),
    ("_EAT_RIGHT_ANGRY", 2, "right", "eat", "angry"),
)


def look(name, skin=SKIN, hair=p.WOOD_DEEP, hair_style="short", top=p.SKY, top_style="shirt",
         trim=p.CREAM, legs=p.INK_SOFT, shorts=False, shoes=p.INK, hat=None, hat_colour=None,
         glasses=None, beard=None, extra=None):
    return dict(name=name, skin=skin, hair=hair, hair_style=hair_style, top=top,
                top_style=top_style, trim=trim, legs=legs, shorts=shorts, shoes=shoes, hat=hat,
                hat_colour=hat_colour, glasses=glasses, beard=beard, extra=extra)


LOOKS = (
    look("OFFICE_WORKER", top=p.SKY_LIGHT, top_style="tie", trim=p.TOMATO, legs=p.INK_SOFT),
    look("STUDENT", skin=SKIN_TAN, hair=p.INK, top=p.BASIL, top_style="hoodie",
         trim=p.BASIL_DEEP, legs=p.DENIM, shoes=p.CREAM_SHADE, hat="cap",
         hat_colour=p.MUSTARD, extra="backpack"),
    look("GRANDPA", skin=SKIN_PALE, hair=p.STONE, hair_style="bald", top=p.WOOD,
         top_style="cardigan", trim=p.CREAM, legs=p.STONE_DEEP, shoes=p.WOOD_DEEP,
         glasses=p.INK, beard="moustache"),
    look("TOURIST", skin=SKIN_PALE, hair=p.MUSTARD_DEEP, top=p.TOMATO_LIGHT,
         top_style="flowers", trim=p.BUTTER, legs=p.BUTTER_SHADE, shorts=True,
         shoes=p.WOOD, hat="sunhat", hat_colour=p.BUTTER, extra="camera"),
    look("BUILDER", skin=SKIN_BROWN, hair=p.INK, top=p.TOMATO_LIGHT, top_style="vest",
         trim=p.CREAM, legs=p.DENIM, shoes=p.WOOD_DEEP, hat="hardhat", hat_colour=p.MUSTARD,
         beard="stubble"),
    look("RUDE_GUY", skin=SKIN, hair=p.INK, hair_style="slick", top=p.INK_SOFT,
         top_style="jacket", trim=p.TOMATO_DEEP, legs=p.INK, glasses="shades"),
    look("STAR", skin=SKIN_TAN, hair=p.MUSTARD_LIGHT, hair_style="long", top=p.TOMATO,
         top_style="dress", trim=p.TOMATO_DEEP, legs=SKIN_TAN, shoes=p.TOMATO_DEEP,
         extra="lips"),
    look("DRIFTER", skin=SKIN_TAN, hair=p.STONE_DEEP, top=p.WOOD_DEEP, top_style="coat",
         trim=p.STONE, legs=p.STONE_DEEP, shoes=p.INK_SOFT, hat="beanie",
         hat_colour=p.BASIL_DEEP, beard="beard"),
    look("GHOST", top=p.CREAM, top_style="sheet", trim=p.SKY_LIGHT),
)


def direction_of(facing):
    return {"left": -1, "right": 1}.get(facing, 0)


# Heads -----------------------------------------------------------------------

def hair_behind(sketch, who, centre, facing):
    """Long hair falls behind the head and shoulders."""
    cx, cy = centre
    r = HEAD_RADIUS
    if who["hair_style"] == "long":
        back = -facing * 3
        sketch.rounded((cx - r - 2 + back, cy - r, cx + r + 2 + back, cy + r + 14), 9,
                       fill=who["hair"], outline=p.INK, width=OUTLINE)


def hair_on_top(sketch, who, centre, facing, from_behind):
    cx, cy = centre
    r = HEAD_RADIUS
    style, colour = who["hair_style"], who["hair"]
    if from_behind:
        if style == "bald":
            sketch.pieslice((cx - r, cy - r, cx + r, cy + r), 20, 160, colour)
        else:
            sketch.ellipse((cx - r, cy - r, cx + r, cy + r - 2), fill=colour, outline=p.INK,
                           width=OUTLINE)
        return
    if style == "bald":
        # A fringe of hair above the ears only.
        for side in (-1, 1):
            if facing == 0 or side == -facing:
                sketch.ellipse((cx + side * r - 4 - side * 1, cy - 5, cx + side * r + 4 - side * 1,
                                cy + 3), fill=colour)
        return
    top = cy - r - (2 if style in ("slick", "long") else 1)
    sketch.pieslice((cx - r, top, cx + r, cy + 7), 180, 360, colour)
    if facing:
        # The back of the head in profile.
        start = 180 - 90 * facing
        sketch.pieslice((cx - r, top, cx + r, cy + r), start, start + 180, colour)
    if style == "slick":
        sketch.line([(cx - 6, cy - r + 1), (cx + 7, cy - r + 3)], p.INK_SOFT, 1)


def hat(sketch, who, centre, facing):
    """A hat whose lower edge stays above the eyes."""
    cx, cy = centre
    r = HEAD_RADIUS
    rim = cy - HAT_ABOVE_CENTRE
    kind, colour = who["hat"], who["hat_colour"]

    def crown(top, inset=-1, bottom=rim):
        sketch.pieslice((cx - r + inset, top, cx + r - inset, 2 * bottom - top), 180, 360,
                        colour)

    if kind == "cap":
        crown(cy - r - 3)
        sketch.line([(cx - r, rim), (cx + r, rim)], p.INK, 1)
        # The peak points the way the face looks, to one side from the front.
        peak = cx - 6 + facing * 11
        sketch.rounded((peak - 7, rim - 2, peak + 7, rim + 2), 2, fill=p.MUSTARD_DEEP,
                       outline=p.INK, width=1)
    elif kind == "hardhat":
        crown(cy - r - 4)
        sketch.rounded((cx - r - 4, rim - 2, cx + r + 4, rim + 1), 1.5, fill=p.MUSTARD_DEEP,
                       outline=p.INK, width=1)
        sketch.rounded((cx - 2, cy - r - 3, cx + 2, rim - 2), 1, fill=p.MUSTARD_LIGHT)
    elif kind == "sunhat":
        sketch.ellipse((cx - r - 7, rim - 4, cx + r + 7, rim + 1), fill=colour, outline=p.INK,
                       width=1)
        crown(cy - r - 3, inset=2, bottom=rim - 2)
        sketch.rect((cx - r + 3, rim - 5, cx + r - 3, rim - 2), p.TOMATO)
    elif kind == "beanie":
        crown(cy - r - 3)
        sketch.rounded((cx - r - 1, rim - 4, cx + r + 1, rim + 1), 2, fill=p.BASIL,
                       outline=p.INK, width=1)


def face(sketch, who, centre, facing, mood):
    cx, cy = centre
    eye_xs = eyes(sketch, (cx, cy - 1), facing)
    glasses = who["glasses"]
    if glasses == "shades":
        for x in eye_xs:
            sketch.rounded((x - 3.5, cy - 3, x + 3.5, cy + 1.5), 1.5, fill=p.INK)
        if not facing:
            sketch.line([(eye_xs[0] + 3, cy - 2), (eye_xs[1] - 3, cy - 2)], p.INK, 1)
    elif glasses:
        for x in eye_xs:
            sketch.ellipse((x - 3.2, cy - 4, x + 3.2, cy + 2), outline=glasses, width=1)
    if mood == "angry":
        brows(sketch, (cx, cy - 1), facing, eye_xs)
    beard = who["beard"]
    mouth_y = cy + 6
    if beard == "beard":
        sketch.pieslice((cx - HEAD_RADIUS + 1, cy - 4, cx + HEAD_RADIUS - 1, cy + HEAD_RADIUS + 3),
                        0 if facing >= 0 else 90, 180 if facing <= 0 else 90, who["hair"])
    if beard == "stubble":
        for dx, dy in ((-5, 7), (-2, 9), (2, 9), (5, 7), (0, 10)):
            if facing == 0 or dx * facing >= 0:
                sketch.ellipse((cx + dx - 0.6, cy + dy - 0.6, cx + dx + 0.6, cy + dy + 0.6),
                               fill=p.INK_SOFT)
    mouth_x = cx + 6 * facing
    if who["extra"] == "lips":
        sketch.ellipse((mouth_x - 2.4, mouth_y - 1.4, mouth_x + 2.4, mouth_y + 1.4),
                       fill=p.TOMATO_DEEP)
    mouth(sketch, (mouth_x, mouth_y), facing, mood)
    if beard == "moustache":
        sketch.rounded((mouth_x - 5 + 2 * facing, mouth_y - 4, mouth_x + 5 + 2 * facing,
                        mouth_y - 1), 1.5, fill=p.WHITE, outline=p.INK_SOFT, width=0.8)
    if mood == "happy" and facing == 0:
        for x in (cx - 7, cx + 7):
            sketch.ellipse((x - 2, cy + 3, x + 2, cy + 5), fill=p.TOMATO_LIGHT + (150,))


def draw_head(sketch, who, centre, facing, mood, from_behind=False):
    skin = flushed(who["skin"]) if mood == "angry" else who["skin"]
    head(sketch, centre, HEAD_RADIUS, skin=skin)
    hair_on_top(sketch, who, centre, facing, from_behind)
    if who["hat"]:
        hat(sketch, who, centre, facing)
    if not from_behind:
        face(sketch, who, centre, facing, mood)


# Bodies ----------------------------------------------------------------------

def torso(sketch, who, box, facing, from_behind):
    """The top by its style inside box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    cx = (x0 + x1) / 2
    style, colour, trim = who["top_style"], who["top"], who["trim"]
    hem = y1 + (12 if style in ("dress", "coat") else 0)
    flare = 5 if style == "dress" else 2 if style == "coat" else 0
    points = [(x0 + 2, y0), (x1 - 2, y0), (x1 + flare, hem), (x0 - flare, hem)]
    sketch.rounded((x0, y0, x1, y0 + 10), 5, fill=colour, outline=p.INK, width=OUTLINE)
    sketch.polygon(points, colour)
    sketch.line(points + [points[0]], p.INK, OUTLINE)
    sketch.rect((x0 + 1, y0 + 2, x1 - 1, y0 + 8), colour)
    if from_behind:
        if who["extra"] == "backpack":
            sketch.rounded((cx - 9, y0 + 4, cx + 9, y0 + 24), 4, fill=p.TOMATO, outline=p.INK,
                           width=OUTLINE)
            sketch.rounded((cx - 6, y0 + 14, cx + 6, y0 + 21), 2, fill=p.TOMATO_DEEP)
        if style == "hoodie":
            sketch.pieslice((cx - 8, y0 - 3, cx + 8, y0 + 9), 0, 180, who["trim"])
        return
    side = facing != 0
    if style == "tie":
        sketch.polygon([(cx - 4, y0), (cx + 4, y0), (cx, y0 + 5)], p.WHITE)
        if not side:
            sketch.polygon([(cx - 1.8, y0 + 4), (cx + 1.8, y0 + 4), (cx + 2.6, y0 + 20),
                            (cx, y0 + 23), (cx - 2.6, y0 + 20)], trim)
        sketch.rect((x0 + 1, y1 - 3, x1 - 1, y1 - 1), p.INK_SOFT)
    elif style == "hoodie":
        sketch.rounded((cx - 7 + 3 * facing, y1 - 11, cx + 7 + 3 * facing, y1 - 3), 3,
                       fill=trim, outline=p.INK, width=1)
        if not side:
            for x in (cx - 3, cx + 3):
                sketch.line([(x, y0 + 2), (x, y0 + 10)], p.CREAM, 1)
        if who["extra"] == "backpack" and side:
            strap_x = cx - 2 * facing
            sketch.line([(strap_x, y0 + 1), (strap_x, y0 + 18)], p.TOMATO_DEEP, 2.5)
    elif style == "cardigan":
        sketch.polygon([(cx - 5, y0), (cx + 5, y0), (cx, y0 + 16)], trim)
        if not side:
            sketch.line([(cx, y0 + 16), (cx, y1)], p.INK, 1)
            for y in range(int(y0) + 18, int(y1), 5):
                sketch.ellipse((cx + 1.5, y - 1, cx + 3.5, y + 1), fill=p.MUSTARD)
        for pocket in ((x0 + 3, x0 + 9), (x1 - 9, x1 - 3)) if not side else ():
            sketch.rect((pocket[0], y1 - 9, pocket[1], y1 - 4), p.WOOD_DEEP)
    elif style == "flowers":
        for dx, dy in ((-7, 6), (4, 4), (-2, 14), (7, 16), (-8, 22), (2, 24)):
            if side and dx * facing < -5:
                continue
            x, y = cx + dx, y0 + dy
            sketch.ellipse((x - 2.4, y - 2.4, x + 2.4, y + 2.4), fill=trim)
            sketch.ellipse((x - 0.9, y - 0.9, x + 0.9, y + 0.9), fill=p.MUSTARD_DEEP)
        if who["extra"] == "camera":
            cam_x = cx + 2 * facing
            sketch.line([(cx - 7, y0 + 1), (cam_x, y0 + 14), (cx + 7, y0 + 1)], p.INK, 1)
            sketch.rounded((cam_x - 6, y0 + 12, cam_x + 6, y0 + 20), 2, fill=p.INK_SOFT,
                           outline=p.INK, width=1)
            sketch.ellipse((cam_x - 2.5 + 2 * facing, y0 + 13.5, cam_x + 2.5 + 2 * facing,
                            y0 + 18.5), fill=p.SKY, outline=p.INK, width=0.8)
    elif style == "vest":
        for y in (y0 + 10, y0 + 18):
            sketch.rect((x0 + 1, y, x1 - 1, y + 3), trim)
        if not side:
            sketch.line([(cx, y0 + 1), (cx, y1)], p.TOMATO_DEEP, 1)
    elif style == "jacket":
        sketch.polygon([(cx - 5, y0), (cx + 5, y0), (cx + 4, y1 - 2), (cx - 4, y1 - 2)], trim)
        if not side:
            sketch.polygon([(cx - 6, y0), (cx - 1, y0 + 14), (cx - 7, y0 + 8)], p.INK)
            sketch.polygon([(cx + 6, y0), (cx + 1, y0 + 14), (cx + 7, y0 + 8)], p.INK)
    elif style == "dress":
        sketch.rect((x0 + 1, y1 - 7, x1 - 1, y1 - 4), trim)
        sketch.polygon([(cx - 4, y0), (cx + 4, y0), (cx, y0 + 5)], who["skin"])
    elif style == "coat":
        for x, y in ((cx - 6, y0 + 14), (cx + 4, y1 + 2)):
            if side and (x - cx) * facing < -3:
                continue
            sketch.rect((x - 3, y - 3, x + 3, y + 3), trim)
            sketch.line([(x - 3, y - 3), (x + 3, y + 3)], p.INK_SOFT, 0.6)
        if not side:
            sketch.line([(cx, y0 + 2), (cx, hem)], p.INK, 1)
            for y in (y0 + 8, y0 + 18, y0 + 28):
                sketch.ellipse((cx - 1.5, y - 1, cx + 1.5, y + 2), fill=p.STONE_DEEP)


def neck(sketch, who, cx, shoulder):
    sketch.rounded((cx - 4, shoulder - NECK - 3, cx + 4, shoulder + 3), 2, fill=who["skin"],
                   outline=p.INK, width=1)


def leg_colours(who):
    """(upper, lower) colours of a leg: shorts show the skin below the knee."""
    return (who["legs"], who["skin"]) if who["shorts"] else (who["legs"], who["legs"])


def leg(sketch, who, hip, knee, foot, facing):
    upper, lower = leg_colours(who)
    limb(sketch, knee, foot, lower, 7)
    limb(sketch, hip, knee, upper, 8)
    shoe(sketch, (foot[0], foot[1] + 1), facing, who["shoes"])


def arm(sketch, who, shoulder, hand_at, fist=False):
    sleeve = who["top"] if who["top_style"] not in ("vest", "dress") else who["skin"]
    if who["top_style"] == "flowers":
        # Short sleeves: the forearm shows.
        middle = ((shoulder[0] + hand_at[0]) / 2, (shoulder[1] + hand_at[1]) / 2)
        limb(sketch, middle, hand_at, who["skin"], 5)
        limb(sketch, shoulder, middle, sleeve, 6)
    else:
        limb(sketch, shoulder, hand_at, sleeve, 6)
    hand(sketch, hand_at, 3.6 if fist else 3, skin=who["skin"])


# Standing and walking ---------------------------------------------------------

def ghost_sheet(sketch, who, cx, top, bottom, phase, facing, mood, seated=False):
    """The ghost: a pale sheet with a wavy hem, dark holes for eyes."""
    width = 16
    wave = math.sin(2 * math.pi * phase)
    hem = []
    for i in range(7):
        x = cx + width - i * width / 3
        y = bottom + (3 if i % 2 else -1) + wave * (1 if i % 2 else -1)
        hem.append((x, y))
    body = [(cx - width, top + 14), (cx - width - 2, bottom - 4)] + list(reversed(hem)) + [
        (cx + width + 2, bottom - 4), (cx + width, top + 14)]
    sketch.ellipse((cx - width, top, cx + width, top + 30), fill=who["top"], outline=p.INK,
                   width=OUTLINE)
    sketch.polygon(body, who["top"])
    sketch.line(body[1:-1], p.INK, OUTLINE)
    sketch.rect((cx - width + 1, top + 12, cx + width - 1, top + 18), who["top"])
    sketch.ellipse((cx - width + 3, top + 4, cx - width + 9, top + 22), fill=who["trim"])
    if facing == "back":
        return
    d = direction_of(facing)
    face_y = top + 14
    for x in ((cx + 7 * d,) if d else (cx - 5, cx + 5)):
        sketch.ellipse((x - 2.6, face_y - 4, x + 2.6, face_y + 3), fill=p.INK_SOFT)
    mouth_x = cx + 8 * d
    if mood == "angry":
        sketch.line([(mouth_x - 3, face_y + 9), (mouth_x, face_y + 7), (mouth_x + 3, face_y + 9)],
                    p.INK_SOFT, 1.4)
    else:
        sketch.ellipse((mouth_x - 2.4, face_y + 6, mouth_x + 2.4, face_y + 10 + (2 if mood ==
                        "happy" else 0)), fill=p.INK_SOFT)
    if not seated:
        for side in (-1, 1):
            tip = (cx + side * (width + 5), top + 32 + wave * 2 * side)
            sketch.line([(cx + side * (width - 2), top + 24), tip], who["top"], 6)
            sketch.line([(cx + side * (width - 2), top + 28), tip], p.INK, 1)


def standing(who, facing, pose, mood, phase):
    sketch = Sketch(FRAME_WIDTH, FRAME_HEIGHT)
    cx = FRAME_WIDTH / 2
    swing = math.sin(2 * math.pi * phase) if pose == "walk" else 0.0
    # The hips dip as the stride opens, so nothing rises above the head's
    # standing height.
    dip = abs(swing) * 1.5
    hip = FEET - LEG + dip
    shoulder = hip - TORSO
    head_y = shoulder - NECK - HEAD_RADIUS
    d = direction_of(facing)
    side = d != 0
    if who["top_style"] == "sheet":
        # The sheet floats, its hem a little above the floor.
        float_y = 2 * abs(swing)
        ghost_sheet(sketch, who, cx, FEET - FIGURE + float_y, FEET - 6 + float_y, phase,
                    facing, mood)
        return sketch.picture()

    # Legs: apart front and back, striding in profile.
    for side_leg in (-1, 1):
        if side:
            foot_x = cx + side_leg * swing * 10 * d
            foot_y = FEET
            knee = ((cx + foot_x) / 2 + 2 * d, hip + LEG / 2)
            top_x = cx
        else:
            foot_x = cx + side_leg * 6
            foot_y = FEET - max(0.0, side_leg * swing) * 3
            top_x = cx + side_leg * 4
            knee = ((top_x + foot_x) / 2, (hip + foot_y) / 2)
        leg(sketch, who, (top_x, hip), knee, (foot_x, foot_y - 2), d)

    arms = []
    hand_y = shoulder + 24
    for side_arm in (-1, 1):
        if mood == "angry" and pose == "stand":
            # Fists on the hips.
            arms.append(((cx + side_arm * 12, shoulder + 4),
                         (cx + side_arm * 17, shoulder + 18)))
        elif side:
            arm_swing = side_arm * swing * 8
            arms.append(((cx, shoulder + 4), (cx + arm_swing, hand_y)))
        else:
            arm_swing = -side_arm * swing * 3
            arms.append(((cx + side_arm * 12, shoulder + 4),
                         (cx + side_arm * 14, hand_y + arm_swing)))
    if side:
        # The far arm behind the body.
        arm(sketch, who, *arms[0], fist=mood == "angry")
    if who["hair_style"] == "long" and facing != "back":
        hair_behind(sketch, who, (cx, head_y), d)
    neck(sketch, who, cx, shoulder)
    half = 9 if side else 13
    torso(sketch, who, (cx - half, shoulder, cx + half, hip + 4), d, facing == "back")
    for index, (start, end) in enumerate(arms):
        if side and index == 0:
            continue
        arm(sketch, who, start, end, fist=mood == "angry")
    draw_head(sketch, who, (cx, head_y), d, mood, from_behind=facing == "back")
    if who["hair_style"] == "long" and facing == "back":
        sketch.rounded((cx - HEAD_RADIUS - 1, head_y - HEAD_RADIUS - 1, cx + HEAD_RADIUS + 1,
                        head_y + HEAD_RADIUS + 12), 9, fill=who["hair"], outline=p.INK,
                       width=OUTLINE)
    return sketch.picture()


# Seated ----------------------------------------------------------------------

def seated(who, facing, pose, mood, phase):
    """In profile towards the table, the seat under the anchor point."""
    sketch = Sketch(FRAME_WIDTH, FRAME_HEIGHT)
    cx = FRAME_WIDTH / 2
    d = direction_of(facing)
    hip = FEET - 4
    shoulder = FEET - SEATED_TORSO
    head_x = cx + SEATED_LEAN * d
    head_y = shoulder - NECK - HEAD_RADIUS
    if who["top_style"] == "sheet":
        ghost_sheet(sketch, who, cx, FEET - 62, FEET + 8, phase, facing, mood, seated=True)
        return sketch.picture()
    knee = (cx + THIGH * d, hip)
    foot = (cx + (THIGH + 2) * d, hip + SHIN)
    # The far leg a little behind the near one.
    leg(sketch, who, (cx - 2 * d, hip), (knee[0] - 3 * d, knee[1]), (foot[0] - 4 * d, foot[1]), d)
    hair_behind(sketch, who, (head_x, head_y), d)
    eating_up = pose == "eat" and phase < 0.5
    table_hand = (cx + 20 * d, FEET - 16)
    if pose == "eat":
        near = (head_x + 9 * d, head_y + 8) if eating_up else table_hand
    elif pose == "order":
        near = (cx + 10 * d, shoulder - 16)
    elif pose == "read":
        near = (cx + 15 * d, shoulder + 8)
    else:
        near = table_hand
    far = (cx + 18 * d, FEET - 18) if pose != "read" else (cx + 13 * d, shoulder + 10)
    arm(sketch, who, (cx, shoulder + 4), far, fist=mood == "angry")
    neck(sketch, who, head_x, shoulder)
    torso(sketch, who, (cx - 9, shoulder, cx + 9, hip + 4), d, False)
    leg(sketch, who, (cx, hip), knee, foot, d)
    if pose == "read":
        menu_x = cx + 17 * d
        sketch.rounded((menu_x - 5, shoulder - 6, menu_x + 5, shoulder + 14), 1.5, fill=p.CREAM,
                       outline=p.INK, width=1)
        for y in (shoulder - 2, shoulder + 2, shoulder + 6):
            sketch.line([(menu_x - 2.5, y), (menu_x + 2.5, y)], p.TOMATO_DEEP, 1)
    arm(sketch, who, (cx, shoulder + 4), near, fist=mood == "angry")
    if pose == "eat":
        fork_top = (near[0] + 1 * d, near[1] - 6)
        sketch.line([near, fork_top], p.STONE_DEEP, 1.4)
        if eating_up:
            sketch.ellipse((fork_top[0] - 1.8, fork_top[1] - 1.8, fork_top[0] + 1.8,
                            fork_top[1] + 1.8), fill=p.BASIL)
    if pose == "order":
        sketch.line([(near[0], near[1] - 2), (near[0] + d, near[1] - 7)], who["skin"], 2)
    draw_head(sketch, who, (head_x, head_y), d, mood)
    return sketch.picture()


def frame(who, facing, pose, mood, phase):
    if pose in ("stand", "walk"):
        return standing(who, facing, pose, mood, phase)
    return seated(who, facing, pose, mood, phase)


def glow(figure, colour):
    """A ring of colour around the figure's silhouette, nothing inside."""
    alpha = figure.getchannel("A").point(lambda a: 255 if a > 0 else 0)
    grown = alpha.filter(ImageFilter.MaxFilter(2 * GLOW_WIDTH + 1))
    ring = ImageChops.subtract(grown, alpha)
    picture = Image.new("RGBA", figure.size, colour + (0,))
    picture.putalpha(ring)
    return picture


def mood_changes():
    """The mood-change icon's two frames: up in basil, down in tomato."""
    frames = []
    for colour, deep, up in ((p.BASIL, p.BASIL_DEEP, True), (p.TOMATO, p.TOMATO_DEEP, False)):
        sketch = Sketch(ICON, ICON)
        sketch.ellipse((1, 1, ICON - 1, ICON - 1), fill=p.CREAM, outline=deep, width=OUTLINE)
        tip, base = (4, 14) if up else (20, 10)
        c = ICON / 2
        arrow = [(c, tip), (c + 7, base), (c + 3, base), (c + 3, 24 - tip), (c - 3, 24 - tip),
                 (c - 3, base), (c - 7, base)]
        sketch.polygon(arrow, colour)
        sketch.line(arrow + [arrow[0]], p.INK, 1)
        frames.append(sketch.picture())
    return stack_frames(frames)


def ear_steam():
    """The left ear's steam: puffs leave the frame's right edge, where the
    ear is, and swell and fade as they drift up to the left. The puffs are
    spaced evenly over the loop, so the last frame runs into the first."""
    frames = []
    ear = (STEAM - 1, STEAM / 2 + 1)
    for index in range(STEAM_FRAMES):
        sketch = Sketch(STEAM, STEAM)
        for puff in range(STEAM_PUFFS):
            t = (index / STEAM_FRAMES + puff / STEAM_PUFFS) % 1
            x = ear[0] - 3 - t * 7
            y = ear[1] - t * 4
            r = 2.5 + t * 2.5
            alpha = round(255 * (1 - 0.5 * t))
            sketch.ellipse((x - r, y - r, x + r, y + r), fill=p.WHITE + (alpha,),
                           outline=p.INK_SOFT + (alpha,), width=1.2)
        # The jet at the ear, where every puff comes from.
        sketch.ellipse((ear[0] - 4, ear[1] - 2, ear[0] + 1, ear[1] + 2), fill=p.WHITE,
                       outline=p.INK_SOFT, width=1.2)
        frames.append(sketch.picture())
    return stack_frames(frames)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    for who in LOOKS:
        stem = who["name"].lower()
        for suffix, count, facing, pose, mood in STRIPS:
            pictures = [frame(who, facing, pose, mood, index / count) for index in range(count)]
            save(stack_frames(pictures), images, stem + suffix.lower() + ".png")
        for suffix, colour in GLOWS:
            save(glow(frame(who, "front", "stand", "neutral", 0), colour), images,
                 stem + suffix.lower() + ".png")
    save(mood_changes(), images, "icon_moodchanges.png")
    left = ear_steam()
    save(left, images, "ear_steam_left.png")
    # Each frame mirrored in place, so the frames keep their order.
    save(ImageOps.mirror(left), images, "ear_steam_right.png")


if __name__ == "__main__":
    main()
