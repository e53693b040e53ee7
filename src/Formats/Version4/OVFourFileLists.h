#pragma once

#include <cstddef>
#include <string>

class O4DocumentPref;
class O4OrvaneData;
class O4PackObjectArray;
class OVSPDocument;
class OVSPText;

// What the list and settings records of a version-4 script become in the
// script being read: its Scribefill lists, note kinds, macros, revision
// sets, title page, preferences and colours. A list record replaces the
// whole list, an empty one too. Each runs as soon as the engine has read
// its record.
//
// Only the records a list holds are taken: a count beyond them (a damaged
// file) adds no entries at their defaults.
class OVFourFileLists
{
public:
    // Characters with no actor.
    static void ApplyCharacters(OVSPText& text, const O4PackObjectArray& names);
    static void ApplyTransitions(OVSPText& text, const O4PackObjectArray& names);
    // The file's names are dropped: the locations are collected again from
    // the script's scene headings.
    static void RebuildLocationList(OVSPText& text, const O4PackObjectArray& names);
    // The record's name, marker character (its low byte) and ID; colour
    // as a new kind's.
    static void ApplyNoteMarkers(OVSPText& text, const O4PackObjectArray& markers);
    // A list of exactly twenty takes the shortcuts Ctrl+Alt and
    // Shift+Ctrl+Alt with 1 to 9 and 0 in order; the element names are
    // mapped to today's.
    static void ApplyMacros(OVSPText& text, const O4PackObjectArray& macros);
    // Name, colour, style and ID of each set; its mark and page colour as a
    // new set's.
    static void ApplyRevisions(OVSPText& text, const O4PackObjectArray& revisions);
    // With three blocks or more, the last three give the contact, by-line
    // and title of a default title page; an empty text keeps the default's.
    static void ApplyTitlePage(OVSPDocument& document, const O4PackObjectArray& blocks);
    // Notes hidden, all marks shown, revision mode, smart quotes and page
    // breaks at sentence ends; the scale back to 100 %.
    static void ApplyDocumentPrefs(OVSPText& text, const O4DocumentPref& prefs);
    // The background, then the text colour.
    static void ApplyDocumentColors(OVSPText& text, const O4OrvaneData& colors);

    // The shortcut code of the macro at the position of a list of twenty.
    static std::string TwentyMacroShortcut(std::size_t position);
};
