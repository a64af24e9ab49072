/*
 * Declares shared colour constants that are each defined once in the matching source file, so
 * every user refers to the same object. A new colour needs both a declaration here and a
 * definition there; a declaration alone compiles but fails to link where it is used. Unless Color
 * can be constructed at compile time, static objects in other source files must not read these
 * while they are being initialised, since C++ sets no order between source files.
 */
#pragma once

#include "engine/core/Color.h"

// Ready-made colours, each the X11 colour of the same name.
namespace namedColors {

extern const Color snow;
extern const Color snow2;
extern const Color snow3;
extern const Color snow4;
extern const Color ghostWhite;
extern const Color whiteSmoke;
extern const Color gainsboro;
extern const Color floralWhite;
extern const Color oldLace;
extern const Color linen;
extern const Color antiqueWhite;
extern const Color antiqueWhite2;
extern const Color antiqueWhite3;
extern const Color antiqueWhite4;
extern const Color papayaWhip;
extern const Color blanchedAlmond;
extern const Color bisque;
extern const Color bisque2;
extern const Color bisque3;
extern const Color bisque4;
extern const Color peachPuff;
extern const Color peachPuff2;
extern const Color peachPuff3;
extern const Color peachPuff4;
extern const Color navajoWhite;
extern const Color moccasin;
extern const Color cornsilk;
extern const Color cornsilk2;
extern const Color cornsilk3;
extern const Color cornsilk4;
extern const Color ivory;
extern const Color ivory2;
extern const Color ivory3;
extern const Color ivory4;
extern const Color lemonChiffon;
extern const Color seashell;
extern const Color seashell2;
extern const Color seashell3;
extern const Color seashell4;
extern const Color honeydew;
extern const Color honeydew2;
extern const Color honeydew3;
extern const Color honeydew4;
extern const Color mintCream;
extern const Color azure;
extern const Color aliceBlue;
extern const Color lavender;
extern const Color lavenderBlush;
extern const Color mistyRose;
extern const Color white;

} // namespace namedColors
