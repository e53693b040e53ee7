#pragma once

#include <functional>

class OVMultiPageText;

// The colour check a window runs as it finishes its set-up: a document
// opened from a template shows black text on white when the application's
// setting asks for it, whatever colours the template kept; otherwise the
// text keeps its colours.
void ResetTemplateTextColors(OVMultiPageText& text, bool openedFromTemplate);

// The application shell answers the setting, which it keeps; without a
// source no colours change.
void SetBlackOnWhiteSource(std::function<bool()> source);
