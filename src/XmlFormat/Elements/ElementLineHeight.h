#pragma once

class OVFontSpec;

// The height of one line of an element's font, in points: what the
// element's space before, counted in lines, is multiplied by in a file. The
// ascent plus the descent as an offscreen graphics measures the font; the
// font's size when there is no graphics to measure with or it answers no
// height (a division by it must never be by 0), and at least 1.
int GetElementLineHeight(const OVFontSpec& font);
