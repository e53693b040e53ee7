#pragma once

#include <cstdint>
#include <string>

class OVElementList;
class OVSPText;

// The cue of the speech the position lies in, its extension stripped: the
// Character paragraph found by walking back over Dialogue and Parenthetical
// paragraphs; empty outside a speech.
std::string FindSpeakingCharacter(OVElementList& elements, OVSPText& text, std::int32_t position);
