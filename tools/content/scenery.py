"""The restaurant that the front end's screens stand in: wall, awning,
windows, counter and the things on it. Shared by every background so that
the screens look like one place."""

import math

from content import palette as p

AWNING_HEIGHT = 58
AWNING_STRIPE = 50
COUNTER_TOP = 478
WALL_STRIPE = 36


def wall(sketch):
    sketch.rect((0, 0, sketch.width, sketch.height), p.BUTTER)
    for x in range(0, sketch.width, 2 * WALL_STRIPE):
        sketch.rect((x, 0, x + WALL_STRIPE, sketch.height), p.BUTTER_SHADE)


def awning(sketch, colours=(p.TOMATO, p.CREAM)):
    """Stripes of two colours with a scalloped hem, and its shadow on the wall."""
    radius = AWNING_STRIPE / 2
    sketch.rect((0, 0, sketch.width, AWNING_HEIGHT + radius + 8), p.SHADOW)
    for index, x in enumerate(range(0, sketch.width, AWNING_STRIPE)):
        colour = colours[index % 2]
        sketch.rect((x, 0, x + AWNING_STRIPE, AWNING_HEIGHT), colour)
        sketch.ellipse((x, AWNING_HEIGHT - radius, x + AWNING_STRIPE, AWNING_HEIGHT + radius),
                       fill=colour, outline=p.INK, width=2)
        sketch.rect((x + 1, AWNING_HEIGHT - radius - 2, x + AWNING_STRIPE - 1, AWNING_HEIGHT),
                    colour)
    sketch.rect((0, 0, sketch.width, 10), p.INK)


def window(sketch, box):
    """An arched window onto a blue sky with two clouds."""
    x0, y0, x1, y1 = box
    width = x1 - x0
    sketch.rounded((x0 - 8, y0 - 8, x1 + 8, y1 + 14), width / 2 + 8, fill=p.WOOD)
    sketch.rounded((x0 - 8, y0 - 8, x1 + 8, y1 + 14), width / 2 + 8, outline=p.INK, width=2)
    sketch.rounded((x0, y0, x1, y1), width / 2, fill=p.SKY)
    for cx, cy, size in ((x0 + width * 0.32, y0 + width * 0.55, 18),
                         (x0 + width * 0.70, y0 + width * 1.05, 14)):
        for dx, dy, r in ((-size, 0, size * 0.8), (0, -size * 0.4, size), (size, 0, size * 0.8)):
            sketch.ellipse((cx + dx - r, cy + dy - r, cx + dx + r, cy + dy + r), fill=p.SKY_LIGHT)
        sketch.rect((cx - size * 1.8, cy, cx + size * 1.8, cy + size * 0.8), p.SKY_LIGHT)
    middle = (x0 + x1) / 2
    sketch.rect((middle - 3, y0, middle + 3, y1), p.WOOD)
    sketch.rect((x0, (y0 + y1) / 2 + 10, x1, (y0 + y1) / 2 + 16), p.WOOD)
    sketch.rounded((x0, y0, x1, y1), width / 2, outline=p.INK, width=2)
    sketch.rounded((x0 - 14, y1 + 8, x1 + 14, y1 + 20), 4, fill=p.WOOD_DEEP, outline=p.INK, width=2)


def counter(sketch):
    """The wooden counter along the bottom of the screen."""
    top = COUNTER_TOP
    sketch.rect((0, top - 4, sketch.width, top + 2), p.SHADOW)
    sketch.rect((0, top, sketch.width, sketch.height), p.WOOD)
    for x in range(40, sketch.width, 80):
        sketch.rect((x, top + 22, x + 2, sketch.height), p.WOOD_DEEP)
    sketch.rect((0, top, sketch.width, top + 18), p.MUSTARD_DEEP)
    sketch.rect((0, top + 18, sketch.width, top + 22), p.INK)
    sketch.rect((0, top - 2, sketch.width, top), p.INK)


def cake(sketch, x, base):
    """A layered cake on a stand, centred on x, standing on base."""
    sketch.rounded((x - 10, base - 26, x + 10, base), 3, fill=p.CREAM, outline=p.INK, width=2)
    sketch.rounded((x - 56, base - 34, x + 56, base - 24), 5, fill=p.CREAM, outline=p.INK, width=2)
    layers = (p.MUSTARD_LIGHT, p.TOMATO_LIGHT, p.MUSTARD_LIGHT)
    for index, colour in enumerate(layers):
        bottom = base - 34 - index * 22
        sketch.rect((x - 46, bottom - 22, x + 46, bottom), colour)
    top = base - 34 - 3 * 22
    sketch.rounded((x - 48, top - 8, x + 48, top + 12), 8, fill=p.WHITE)
    for dx in range(-36, 40, 18):
        sketch.ellipse((x + dx - 7, top + 4, x + dx + 7, top + 18), fill=p.WHITE)
    sketch.rounded((x - 46, top, x + 46, base - 34), 6, outline=p.INK, width=2)
    sketch.ellipse((x - 9, top - 24, x + 9, top - 6), fill=p.TOMATO, outline=p.INK, width=2)
    sketch.line([(x, top - 22), (x + 8, top - 34)], p.BASIL_DEEP, 2.5)


def cup(sketch, x, base, size):
    """A steaming coffee cup on a saucer, centred on x."""
    w = size
    sketch.rounded((x - w * 0.75, base - 8, x + w * 0.75, base), 4, fill=p.WHITE, outline=p.INK, width=2)
    sketch.ellipse((x + w * 0.25, base - w * 0.78, x + w * 0.75, base - w * 0.28),
                   outline=p.INK, width=5)
    sketch.ellipse((x + w * 0.25, base - w * 0.78, x + w * 0.75, base - w * 0.28),
                   outline=p.WHITE, width=2)
    sketch.rounded((x - w * 0.5, base - w * 0.9, x + w * 0.5, base - 6), w * 0.22, fill=p.WHITE,
                   outline=p.INK, width=2)
    sketch.rect((x - w * 0.5 + 2, base - w * 0.6, x + w * 0.5 - 2, base - w * 0.48), p.TOMATO)
    sketch.ellipse((x - w * 0.42, base - w * 0.96, x + w * 0.42, base - w * 0.82),
                   fill=p.WOOD_DEEP, outline=p.INK, width=2)


def steam(sketch, x, top, height, phase):
    """Two wavy wisps rising from top; phase 0..1 moves them up and thins them."""
    rise = phase * height * 0.3
    alpha = round(170 * (1 - phase * 0.7))
    for offset in (-6, 6):
        points = []
        for step in range(13):
            t = step / 12
            wave = math.sin((t + phase) * 2 * math.pi)
            points.append((x + offset + 2.5 * wave, top - rise - t * height * 0.65))
        sketch.line(points, p.INK_SOFT + (alpha,), 2.5)


def cookie_jar(sketch, x, base):
    """A glass jar of cookies with a tomato lid."""
    sketch.rounded((x - 34, base - 74, x + 34, base), 12, fill=p.SKY_LIGHT, outline=p.INK, width=2)
    for cx, cy in ((x - 14, base - 18), (x + 12, base - 22), (x - 2, base - 42), (x + 16, base - 50),
                   (x - 18, base - 50)):
        sketch.ellipse((cx - 13, cy - 13, cx + 13, cy + 13), fill=p.MUSTARD, outline=p.WOOD_DEEP, width=2)
        sketch.ellipse((cx - 4, cy - 5, cx, cy - 1), fill=p.WOOD_DEEP)
        sketch.ellipse((cx + 3, cy + 1, cx + 7, cy + 5), fill=p.WOOD_DEEP)
    sketch.rounded((x - 38, base - 86, x + 38, base - 70), 6, fill=p.TOMATO, outline=p.INK, width=2)
    sketch.rounded((x - 8, base - 96, x + 8, base - 84), 4, fill=p.TOMATO_DEEP, outline=p.INK, width=2)


def pie(sketch, x, base):
    """A lattice pie in a dish."""
    sketch.ellipse((x - 58, base - 26, x + 58, base + 4), fill=p.CREAM_SHADE, outline=p.INK, width=2)
    sketch.ellipse((x - 50, base - 34, x + 50, base - 8), fill=p.MUSTARD, outline=p.INK, width=2)
    for dx in (-24, 0, 24):
        sketch.line([(x + dx - 8, base - 31), (x + dx + 8, base - 11)], p.MUSTARD_DEEP, 4)
    sketch.ellipse((x - 50, base - 34, x + 50, base - 8), outline=p.INK, width=2)


def chef_hat(sketch, x, y, size, fill=p.WHITE):
    """A chef's hat whose band is centred on (x, y); size is its width."""
    puff = size * 0.34
    for dx, dy in ((-size * 0.3, 0), (0, -size * 0.12), (size * 0.3, 0)):
        cx, cy = x + dx, y - size * 0.42 + dy
        sketch.ellipse((cx - puff, cy - puff, cx + puff, cy + puff), fill=fill, outline=p.INK, width=2)
    sketch.rect((x - size * 0.5 + 3, y - size * 0.45, x + size * 0.5 - 3, y), fill)
    sketch.rounded((x - size * 0.42, y - size * 0.05, x + size * 0.42, y + size * 0.22), 3,
                   fill=fill, outline=p.INK, width=2)
    sketch.line([(x - size * 0.42, y - size * 0.05), (x - size * 0.5 + 2, y - size * 0.42)], p.INK, 2)
    sketch.line([(x + size * 0.42, y - size * 0.05), (x + size * 0.5 - 2, y - size * 0.42)], p.INK, 2)
