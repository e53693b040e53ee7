#pragma once

#include <string>

class OVColor;

// The colour menus' table: the highlighter colours by command id (the menu
// item tags), with the pictures their items show, and the sixteen named
// colours of the text and background colour items.

// The four-character ids of the " None" (HtNo) and " Bright Yellow" (HtBy)
// items.
inline constexpr int kHighlightNoneCommand = 0x48744E6F;
inline constexpr int kHighlightBrightYellowCommand = 0x48744279;
// Highlights with the current highlighter colour.
inline constexpr int kHighlightCurrentCommand = 1451;
// The eleven numbered colours run from this id to kLastHighlightColorCommand.
inline constexpr int kFirstHighlightColorCommand = 1453;
inline constexpr int kLastHighlightColorCommand = 1463;
// " Custom...": the colour panel's choice.
inline constexpr int kHighlightCustomCommand = 1464;
inline constexpr int kPaletteSize = 16;

// The table's colour of the id; white for any other id (" None" is white
// too).
OVColor GetHighlightColorForCommand(int commandId);
// The current highlighter colour for kHighlightCurrentCommand, else
// GetHighlightColorForCommand.
OVColor GetColorForCommand(int commandId);
OVColor GetCurrentHighlighterColor();
// Whether the colour is one of the table's: " None", " Bright Yellow" or
// the eleven numbered ones.
bool IsHighlightMenuColor(const OVColor& color);
// The picture of the id's item; empty for ids without one.
std::string GetHighlightImageName(int commandId);
// The title of the id's item (" Bright Green" ...); empty for other ids.
std::string GetHighlightTitle(int commandId);

// The palette colour at the index; (-1, -1, -1) outside 0 to 15.
OVColor GetPaletteColor(int index);
// The first palette index with an equal colour; -1 for none.
int FindPaletteIndex(const OVColor& color);
// The palette colour of exactly that name ("Light Green"); (-1, -1, -1) for
// any other name.
OVColor GetColorByName(const std::string& name);
// The palette name at the index; empty outside 0 to 15.
std::string GetPaletteColorName(int index);
