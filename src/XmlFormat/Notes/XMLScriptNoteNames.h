#pragma once

#include <string>

// The names of script notes and note kinds in the saved document.
inline const std::string kScriptNoteElement = "ScriptNote";
inline const std::string kUnanchoredScriptNotesElement = "UnanchoredScriptNotes";
inline const std::string kScriptNoteDefinitionsElement = "ScriptNoteDefinitions";
inline const std::string kScriptNoteDefinitionElement = "ScriptNoteDefinition";

inline const std::string kScriptNoteColorAttribute = "Color";
inline const std::string kScriptNoteTypeAttribute = "Type";
inline const std::string kScriptNoteNameAttribute = "Name";
inline const std::string kScriptNoteDateTimeAttribute = "DateTime";
inline const std::string kScriptNoteDateModifiedAttribute = "DateModified";
// Written only when not 0: the kind the note belongs to and its flag byte.
inline const std::string kScriptNoteMarkerIDAttribute = "NoteMarkerID";
inline const std::string kScriptNoteFlagAttribute = "Flag";

inline const std::string kNoteDefinitionActiveAttribute = "Active";
inline const std::string kNoteDefinitionIDAttribute = "ID";
inline const std::string kNoteDefinitionNameAttribute = "Name";
inline const std::string kNoteDefinitionMarkerAttribute = "Marker";
inline const std::string kNoteDefinitionColorAttribute = "Color";
