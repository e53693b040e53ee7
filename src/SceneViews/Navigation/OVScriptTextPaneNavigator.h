#pragma once

#include "OVPaneNavigator.h"

class OVDisplayPane;

// Moves a script text display: to a scene's heading, or to the paragraph
// that carries a script note with a few sentences of context above it. A
// display showing no script text, a scene outside the list and a note no
// paragraph carries leave the display as it was.
class OVScriptTextPaneNavigator : public OVPaneNavigator
{
public:
    explicit OVScriptTextPaneNavigator(OVDisplayPane* pane) : mPane(pane) {}

    // The caret at the scene's heading, scrolled into view.
    void GoToScene(int sceneIndex) override;
    // The note's paragraph selected; with scroll, the view first shows up
    // to five sentences above it.
    void GoToScriptNote(int noteId, bool scroll) override;

    // How many sentences above a note's paragraph the view tries to show.
    static constexpr int kContextSentences = 5;

private:
    OVDisplayPane* mPane;
};
