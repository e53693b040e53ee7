#pragma once

#include "OVQuireCmdHandler.h"

#include <cstdint>

class OVTextDisplay;

// The Format menu's handler for one pane of a text: the text's handler
// with the pane beside it, so that a style change on a caret also becomes
// the pane's typing font. Built on the stack for one action or validation.
class OVTextPaneCommandHandler : public OVQuireCmdHandler
{
public:
    OVTextPaneCommandHandler(OVTextDisplay* display, OVQuireWrapper* text);
    ~OVTextPaneCommandHandler() override;

    OVTextDisplay* GetDisplay() const { return mDisplay; }

    // Toggles the bits over the selection; with an empty cached selection
    // the font at the caret becomes the pane's typing font afterwards.
    void ToggleStyle(std::int32_t bits);

    // The style bits a menu or segment tag stands for: 401 none, 402 to 404
    // bold, italic and underline, 1900 to 1908 the further styles; any
    // other tag 0.
    static std::int32_t StyleBitsOfTag(int tag);
    // Whether the tag is one of the style tags above.
    static bool IsStyleTag(int tag);

private:
    OVTextDisplay* mDisplay;
};
