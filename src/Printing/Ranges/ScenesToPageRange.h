#pragma once

#include <string>

class OVScript;

// The page-range text that prints the scenes of a scene list such as
// "1, 3-5": the labels of every page the named scenes touch, each once, in
// byte order, joined by "," ("" when no scene is named). A scene is named
// by its scene number, or, when unnumbered, by its place in the script
// counted from 1 unless that text is some scene's number.
std::string ScenesToPageRange(const std::string& scenes, OVScript* script);
