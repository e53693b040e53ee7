#pragma once

#include <cstdint>
#include <string>

class OVQuireDocument;
class OVSPText;
class OVSplitStatePanel;
class OVSplitStateView;
class OVSplitStateWindow;
class OVSplitViewState;
class OVXML;

// How a script's window is divided into panels, as the "SplitState"
// element: the split mode, the active panel, the splitter and what each
// panel shows. The layout numbers come from the script document, the
// panels from the live window (an OVSplitStateWindow). Made on the stack
// for one call; the cursor and the document are borrowed.
class OVXMLSplitStateNode
{
public:
    OVXMLSplitStateNode(OVXML* xml, OVQuireDocument* document);

    // Appends "SplitState" under the cursor's node; the cursor stays there.
    // Without a split view no panel is written.
    void Write();
    // For a script in a script window: first one script panel in page view,
    // then the layout and panels of the cursor's child "SplitState" when it
    // has one. The cursor stays on its node.
    void Read();

private:
    OVSplitStateWindow* GetWindow() const;
    // Null for a document that is not a script.
    OVSPText* GetScriptText() const;
    OVSplitViewState GetLayout() const;

    void WritePanel(OVSplitStatePanel& view);
    void ReadLayout(OVSplitViewState& state);
    // False when a panel names a type the window cannot show.
    bool ReadPanels(OVSplitStateView& splitView, const OVSplitViewState& state);
    bool ReadPanel(OVSplitStateView& splitView, int panel);
    std::int32_t ReadCardsAcross(OVSPText& text);

    OVXML* mXML;
    OVQuireDocument* mDocument;
};
