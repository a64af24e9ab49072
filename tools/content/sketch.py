"""Anti-aliased flat drawing: shapes are drawn at four times the size and
scaled down, so edges are smooth without any hand-made pixels."""

from PIL import Image, ImageDraw, ImageFont

OVERSAMPLING = 4
LOGO_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def _rgba(colour):
    return colour if colour is None or len(colour) == 4 else tuple(colour) + (255,)


class Sketch:
    """A transparent picture of width x height drawn in picture pixels."""

    def __init__(self, width, height, background=None):
        self.width = width
        self.height = height
        self.image = Image.new(
            "RGBA", (width * OVERSAMPLING, height * OVERSAMPLING),
            _rgba(background) if background else (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _box(box):
        return [round(v * OVERSAMPLING) for v in box]

    def rect(self, box, fill):
        x0, y0, x1, y1 = self._box(box)
        self.draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=_rgba(fill))

    def rounded(self, box, radius, fill=None, outline=None, width=0):
        x0, y0, x1, y1 = self._box(box)
        self.draw.rounded_rectangle(
            [x0, y0, x1 - 1, y1 - 1], radius=round(radius * OVERSAMPLING),
            fill=_rgba(fill), outline=_rgba(outline), width=round(width * OVERSAMPLING))

    def ellipse(self, box, fill=None, outline=None, width=0):
        x0, y0, x1, y1 = self._box(box)
        self.draw.ellipse([x0, y0, x1 - 1, y1 - 1], fill=_rgba(fill),
                          outline=_rgba(outline), width=round(width * OVERSAMPLING))

    def polygon(self, points, fill):
        self.draw.polygon([(x * OVERSAMPLING, y * OVERSAMPLING) for x, y in points],
                          fill=_rgba(fill))

    def line(self, points, colour, width):
        self.draw.line([(x * OVERSAMPLING, y * OVERSAMPLING) for x, y in points],
                       fill=_rgba(colour), width=round(width * OVERSAMPLING), joint="curve")

    def pieslice(self, box, start, end, fill):
        self.draw.pieslice(self._box(box), start, end, fill=_rgba(fill))

    def text(self, centre, text, size, fill, outline, outline_width):
        font = ImageFont.truetype(LOGO_FONT, size * OVERSAMPLING)
        self.draw.text((centre[0] * OVERSAMPLING, centre[1] * OVERSAMPLING), text,
                       font=font, fill=_rgba(fill), anchor="mm",
                       stroke_width=round(outline_width * OVERSAMPLING),
                       stroke_fill=_rgba(outline))

    def picture(self):
        return self.image.resize((self.width, self.height), Image.BOX)


def stack_frames(frames):
    """Frames of equal size, one below the other from the top, as widgets read them."""
    width, height = frames[0].size
    strip = Image.new("RGBA", (width, height * len(frames)), (0, 0, 0, 0))
    for index, frame in enumerate(frames):
        strip.paste(frame, (0, index * height))
    return strip


def save(picture, folder, name):
    folder.mkdir(parents=True, exist_ok=True)
    picture.save(folder / name, optimize=True)
