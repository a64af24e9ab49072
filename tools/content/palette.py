"""The colours of every picture, so that all screens share one look.

Warm and cheerful: tomato, basil and mustard on cream, outlined in dark
brown. Each colour has a light (hover) and a deep (shadow, pressed) shade.
"""

INK = (74, 44, 30)
INK_SOFT = (120, 84, 62)

CREAM = (255, 248, 232)
CREAM_SHADE = (242, 226, 198)

TOMATO = (226, 72, 56)
TOMATO_LIGHT = (242, 108, 88)
TOMATO_DEEP = (168, 46, 38)

BASIL = (70, 168, 104)
BASIL_LIGHT = (100, 196, 130)
BASIL_DEEP = (42, 120, 72)

MUSTARD = (246, 186, 58)
MUSTARD_LIGHT = (255, 214, 110)
MUSTARD_DEEP = (204, 140, 30)

BUTTER = (255, 230, 160)
BUTTER_SHADE = (248, 214, 132)

SKY = (150, 214, 236)
SKY_LIGHT = (200, 236, 248)

WOOD = (176, 112, 66)
WOOD_DEEP = (128, 78, 46)

DENIM = (88, 120, 168)
DENIM_DEEP = (62, 88, 130)

STONE = (200, 192, 182)
STONE_DEEP = (152, 144, 136)

WHITE = (255, 255, 255)

# Drop shadows under frames and panels: ink at low opacity.
SHADOW = INK + (70,)
