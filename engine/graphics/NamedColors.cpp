/*
 * Defines the colour constants that the header declares. The include is needed for linking: a
 * const at namespace scope is private to its source file unless an earlier extern declaration
 * makes it visible. Each value holds red, green and blue from the high byte down, so bisque is
 * 255, 228, 196.
 */
#include "engine/graphics/NamedColors.h"

// Defined in this order, so they are constructed in it.
namespace namedColors {

const Color snow{0xFFFAFA};
// The suffixes 2, 3 and 4 mark darker steps of a colour, whose brightest channel is 0xEE, 0xCD and
// 0x8B in turn.
const Color snow2{0xEEE9E9};
const Color snow3{0xCDC9C9};
const Color snow4{0x8B8989};
const Color ghostWhite{0xF8F8FF};
const Color whiteSmoke{0xF5F5F5};
const Color gainsboro{0xDCDCDC};
const Color floralWhite{0xFFFAF0};
const Color oldLace{0xFDF5E6};
const Color linen{0xFAF0E6};
const Color antiqueWhite{0xFAEBD7};
// This first step is smaller than in the other families: the brightest channel falls from 250 to
// 238 rather than from 255.
const Color antiqueWhite2{0xEEDFCC};
const Color antiqueWhite3{0xCDC0B0};
const Color antiqueWhite4{0x8B8378};
const Color papayaWhip{0xFFEFD5};
const Color blanchedAlmond{0xFFEBCD};
const Color bisque{0xFFE4C4};
const Color bisque2{0xEED5B7};
const Color bisque3{0xCDB79E};
const Color bisque4{0x8B7D6B};
const Color peachPuff{0xFFDAB9};
const Color peachPuff2{0xEECBAD};
const Color peachPuff3{0xCDAF95};
const Color peachPuff4{0x8B7765};
const Color navajoWhite{0xFFDEAD};
const Color moccasin{0xFFE4B5};
const Color cornsilk{0xFFF8DC};
const Color cornsilk2{0xEEE8CD};
const Color cornsilk3{0xCDC8B1};
const Color cornsilk4{0x8B8878};
const Color ivory{0xFFFFF0};
const Color ivory2{0xEEEEE0};
const Color ivory3{0xCDCDC1};
const Color ivory4{0x8B8B83};
const Color lemonChiffon{0xFFFACD};
const Color seashell{0xFFF5EE};
const Color seashell2{0xEEE5DE};
const Color seashell3{0xCDC5BF};
const Color seashell4{0x8B8682};
const Color honeydew{0xF0FFF0};
const Color honeydew2{0xE0EEE0};
const Color honeydew3{0xC1CDC1};
const Color honeydew4{0x838B83};
const Color mintCream{0xF5FFFA};
const Color azure{0xF0FFFF};
const Color aliceBlue{0xF0F8FF};
const Color lavender{0xE6E6FA};
const Color lavenderBlush{0xFFF0F5};
const Color mistyRose{0xFFE4E1};
const Color white{0xFFFFFF};

} // namespace namedColors
