#pragma once

class OVFontDesc;
class OVQuireText;
class OVRangeSpec;

// Every attribute of a font description of a range, each as the matching
// getter of Examine answers it, from one read of the engine's fonts and one
// of its style records: the getters one by one read the records seven times.
// Beside the getters in Examine.cpp, whose conversions it shares.
OVFontDesc ReadFontDesc(const OVQuireText& text, const OVRangeSpec& range);
