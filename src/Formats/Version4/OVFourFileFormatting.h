#pragma once

#include <cstdint>
#include <string>

class O4HeaderText;
class O4MoreContinued;
class O4PackObjectArray;
class O4PageLayout;
class OVQuireText;
class OVSPText;

// What the formatting records of a version-4 script become in the script
// being read: its elements, page layout, MORE and CONT'D settings and
// header. Each runs as soon as the engine has read its record.
class OVFourFileFormatting
{
public:
    // The elements replace the script's: names mapped to today's standard
    // names, fonts, indents, spacing, shortcuts, the Return element and
    // the element each paginates as. The styles reach the text in the
    // reader's last step.
    static void ApplyElements(OVSPText& text, const O4PackObjectArray& elements);
    // The scene-number font and options, revision-mark position, margins,
    // document leading, header flags and first page number. Nothing is laid
    // out again here.
    static void ApplyPageLayout(OVSPText& text, const O4PageLayout& layout);
    // Through the MORE and CONT'D settings' own stream form, so that its
    // reading rules (the font's name mapped) apply; the automatic
    // character CONT'D switch keeps its value.
    static void ApplyMoreContinued(OVSPText& text, const O4MoreContinued& settings);
    // The record's text, its fields converted and its indents moved in by
    // half an inch, becomes the script's header, measured again when next
    // asked.
    static void ApplyHeaderText(OVSPText& text, O4HeaderText& header);
    // Items of program types 1 to 5 become header fields of that kind;
    // other items stay.
    static void ConvertHeaderEmbeds(OVQuireText& text);

    // "Slug line" and "Paren" as today's names; any other name as it is.
    static std::string MapElementName(const std::string& name);
    // The shortcut of an element's key code: the character of the low byte,
    // or for a high byte "F" a function key, numbered when the file comes
    // from the platform whose code this is.
    static std::string ShortcutOfKeyCode(std::int16_t keyCode, std::uint32_t platformCode);
    // The line spacing of a spacing code, 16.16 fixed point; 0 is single.
    static std::int32_t SpacingOfCode(std::int32_t code);
};
