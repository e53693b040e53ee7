#pragma once

class OVSPText;

// Adds the script's own vocabulary to the spelling engine's ignored words:
// every word of the text's six Scribefill lists (entries split at white
// space and parentheses) and, when the script adds CONT'D to repeated cues
// by itself, the words of that text; each as it is, in capitals, in title
// case and in lower case. Nothing without a text or without spelling.
void IgnoreScribefillWords(OVSPText* text);
