#pragma once

#include "OVMouseListener.h"

#include <memory>

class OVMouseAction;
class OVQuireText;

// Turns a pane's mouse gestures into the engine's selection tracking. The
// text and its embedded objects see a click first; an object clicked may
// leave an action, which runs as soon as the engine lets go of the click.
class OVQuireMouseListener : public OVMouseListener
{
public:
    // Engine modifier bit of a drag.
    static constexpr int kDragBit = 0x4000;

    // Registers itself as the text's mouse listener. The text is not owned.
    explicit OVQuireMouseListener(OVQuireText* text);
    ~OVQuireMouseListener() override;

    OVMouseListener* MouseDown(const OVMouseEvent& event) override;
    // Ignored for the rest of a click that ran an action.
    void MouseDragged(const OVMouseEvent& event) override;
    // A Command-click that leaves an insertion point selects the sentence.
    void MouseUp(const OVMouseEvent& event) override;
    // Takes the action the clicked object left.
    void SetAction(std::unique_ptr<OVMouseAction> action) override;

    OVQuireText* GetText() const { return mText; }

private:
    OVQuireText* mText;
    std::unique_ptr<OVMouseAction> mAction;
    // An action ran during the current click.
    bool mActionRan;
};
