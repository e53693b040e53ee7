#pragma once

#include <string>

// The names of the standard elements. An element is of a standard type only
// when its name is one of these exactly, letter case included. "Scene" names
// no type: new scripts use it only as a Return-key target.
inline const std::string kGeneralElementName = "General";
inline const std::string kSceneHeadingElementName = "Scene Heading";
inline const std::string kActionElementName = "Action";
inline const std::string kCharacterElementName = "Character";
inline const std::string kParentheticalElementName = "Parenthetical";
inline const std::string kDialogueElementName = "Dialogue";
inline const std::string kTransitionElementName = "Transition";
inline const std::string kShotElementName = "Shot";
inline const std::string kActElementName = "Act";
inline const std::string kSceneElementName = "Scene";
inline const std::string kCastListElementName = "Cast List";
