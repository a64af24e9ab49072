#pragma once

#include <cstdint>

class GameNode;
class Surface;

// count sprites of the image, 120 ms apart, fly from (x0, y0) to (x1, y1)
// over an arc whose crest stands 35 pixels above the higher end, at 12 ms
// per pixel of the straight distance, fading in and out at the ends. With
// more than one frame the image is a strip of that many frames stacked from
// the top, played 20 ms each. The sprites are appended to the parent.
void flySpriteAlongPath(GameNode *parent, int32_t x0, int32_t y0, int32_t x1,
                        int32_t y1, Surface *image, int32_t count,
                        int32_t frames);
