/*
 * Saves and restores how a script window is split: the layout as attributes of "SplitState", the
 * panels as its child elements. Writing takes the layout from the document but the panels from the
 * live window. Reading works on the window in steps: the default layout goes in first, then the
 * file's layout, then the panels one by one, and a panel that cannot be shown sends the window
 * back to the default. The index-card settings belong to the script's text, not to a panel, so
 * reading a card panel changes them there.
 */
#include "OVXMLSplitStateNode.h"

#include "OVFontDesc.h"
#include "OVFontTable.h"
#include "OVQuireDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSplitStateOutline.h"
#include "OVSplitStatePanel.h"
#include "OVSplitStateView.h"
#include "OVSplitStateWindow.h"
#include "OVSplitViewState.h"
#include "OVWindow.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLFontAttributes.h"
#include "XMLValueCodecs.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const std::string kSplitState = "SplitState";
const std::string kSplitMode = "SplitMode";
const std::string kActivePanel = "ActivePanel";
const std::string kSplitterPosition = "SplitterPosition";
const std::string kScriptPanel = "ScriptPanel";
const std::string kIndexCardPanel = "IndexCardPanel";
const std::string kScenePanel = "ScenePanel";
const std::string kDisplayMode = "DisplayMode";
const std::string kCardsAcross = "CardsAcross";
const std::string kActionVisible = "ActionVisible";
const std::string kSummaryVisible = "SummaryVisible";
const std::string kTitleVisible = "TitleVisible";

// Values of the layout's mOrientation. The file holds words for them, not the numbers.
constexpr std::int16_t kOnePanel = 0;
constexpr std::int16_t kHorizontalSplit = 1;
constexpr std::int16_t kVerticalSplit = 2;

constexpr int kLeastCardsAcross = 1;
constexpr int kMostCardsAcross = 9;
constexpr int kDefaultCardsAcross = 2;

// What an index-card font the system does not have becomes.
const std::string kFallbackCardFont = "Courier Orvane";
constexpr std::int32_t kFallbackCardFontSize = 9;

// A mode other than the two splits is written as "None", which reads back as one panel.
std::string SplitModeToString(std::int16_t mode)
{
    if (mode == kHorizontalSplit)
        return "Horizontal";
    if (mode == kVerticalSplit)
        return "Vertical";
    return "None";
}

std::int16_t StringToSplitMode(const std::string& text)
{
    if (text == "Vertical")
        return kVerticalSplit;
    if (text == "Horizontal")
        return kHorizontalSplit;
    return kOnePanel;
}

// The fallbacks differ by direction: an unknown mode is saved as "Normal", but StringToScriptMode
// turns an unknown or missing word into the page view.
std::string ScriptModeToString(std::int32_t mode)
{
    if (mode == OVSplitStatePanel::kPageView)
        return "Page";
    if (mode == OVSplitStatePanel::kSpeedView)
        return "Speed";
    return "Normal";
}

std::int32_t StringToScriptMode(const std::string& text)
{
    if (text == "Speed")
        return OVSplitStatePanel::kSpeedView;
    if (text == "Normal")
        return OVSplitStatePanel::kNormalView;
    return OVSplitStatePanel::kPageView;
}

std::string CardModeToString(std::int32_t mode)
{
    return mode == OVSplitStatePanel::kScriptCards ? "Script" : "Summary";
}

std::int32_t StringToCardMode(const std::string& text)
{
    return text == "Script" ? OVSplitStatePanel::kScriptCards : OVSplitStatePanel::kSummaryCards;
}

// The panel type an element names; 0 for any other element.
std::int16_t PanelType(const std::string& name)
{
    if (name == kIndexCardPanel)
        return OVSplitStateView::kIndexCardPanel;
    if (name == kScenePanel)
        return OVSplitStateView::kScenePanel;
    if (name == kScriptPanel)
        return OVSplitStateView::kScriptPanel;
    return 0;
}

// Looks the panel up afresh at each call, because SetViewType may have replaced the one held
// before. Null when panel 2 is asked for and the view shows only one.
OVSplitStatePanel* ViewOf(OVSplitStateView& splitView, int panel)
{
    return panel == 1 ? splitView.GetFirstView() : splitView.GetSecondView();
}

// One script panel in page view: what a script opens in unless its file
// says otherwise.
OVSplitViewState DefaultLayout()
{
    OVSplitViewState state;
    state.mOrientation = kOnePanel;
    state.mFirstType = OVSplitStateView::kScriptPanel;
    state.mFirstMode = OVSplitStatePanel::kPageView;
    state.mActivePane = 1;
    return state;
}

} // namespace

OVXMLSplitStateNode::OVXMLSplitStateNode(OVXML* xml, OVQuireDocument* document)
    : mXML(xml), mDocument(document)
{}

OVSplitStateWindow* OVXMLSplitStateNode::GetWindow() const
{
    return dynamic_cast<OVSplitStateWindow*>(mDocument->GetWindow());
}

// Null for a document that is not a script. WritePanel uses the result unchecked and relies on
// Write having tested it.
OVSPText* OVXMLSplitStateNode::GetScriptText() const
{
    auto* script = dynamic_cast<OVSPDocument*>(mDocument);
    return script ? script->GetSPText() : nullptr;
}

// A document that is not a script gives a default-constructed state, so Write still has values for
// the attributes.
OVSplitViewState OVXMLSplitStateNode::GetLayout() const
{
    auto* script = dynamic_cast<OVSPDocument*>(mDocument);
    return script ? script->GetSplitViewState() : OVSplitViewState();
}

void OVXMLSplitStateNode::Write()
{
    const OVXMLNewNode node(*mXML, kSplitState);
    const OVSplitViewState layout = GetLayout();
    mXML->SetAttribute(kSplitMode, SplitModeToString(layout.mOrientation));
    mXML->SetIntAttribute(kActivePanel, layout.mActivePane);
    mXML->SetIntAttribute(kSplitterPosition, layout.mDividerPosition);

    // The panels come from the live window, which knows what each shows.
    OVSplitStateWindow* window = GetWindow();
    OVSplitStateView* splitView = window ? window->GetSplitStateView() : nullptr;
    // Without a split view or a script text the element keeps its layout attributes but gets no
    // panel children.
    if (!splitView || !GetScriptText())
        return;
    // The order of the children is the only record of which panel is which: ReadPanels numbers
    // them as they come.
    if (OVSplitStatePanel* first = splitView->GetFirstView())
        WritePanel(*first);
    if (splitView->IsSplit()) {
        if (OVSplitStatePanel* second = splitView->GetSecondView())
            WritePanel(*second);
    }
}

void OVXMLSplitStateNode::WritePanel(OVSplitStatePanel& view)
{
    OVIndexCardPrefs& cards = GetScriptText()->GetTextData().mSceneNavPrefs;
    const std::int16_t type = view.GetType();
    if (type == OVSplitStateView::kScenePanel) {
        const OVXMLNewNode panel(*mXML, kScenePanel);
        // A scene panel without an outline pane leaves the three flags out; ReadPanel takes
        // missing flags as shown.
        if (OVSplitStateOutline* outline = view.GetOutlinePane()) {
            mXML->SetAttribute(kActionVisible, BoolToString(outline->GetActionVisible()));
            mXML->SetAttribute(kSummaryVisible, BoolToString(outline->GetSummaryVisible()));
            mXML->SetAttribute(kTitleVisible, BoolToString(outline->GetTitleVisible()));
        }
        WriteFontSpec(*mXML, OVFontDesc(cards.mFontSpec));
    } else if (type == OVSplitStateView::kIndexCardPanel) {
        const OVXMLNewNode panel(*mXML, kIndexCardPanel);
        mXML->SetAttribute(kDisplayMode, CardModeToString(view.GetDisplayMode()));
        mXML->SetIntAttribute(kCardsAcross, cards.mCardsAcross);
        WriteFontSpec(*mXML, OVFontDesc(cards.mFontSpec));
    } else {
        // A panel of another type is saved as a script panel, so it still holds its place in the
        // order.
        const OVXMLNewNode panel(*mXML, kScriptPanel);
        mXML->SetAttribute(kDisplayMode, ScriptModeToString(view.GetDisplayMode()));
        // Every panel carries the index-card font: it belongs to the script.
        WriteFontSpec(*mXML, OVFontDesc(cards.mFontSpec));
    }
}

void OVXMLSplitStateNode::Read()
{
    OVSplitStateWindow* window = GetWindow();
    if (!window)
        return;

    // A file without a split state opens in one script panel, whatever the
    // window showed before.
    OVSplitViewState state = DefaultLayout();
    window->ApplySplitViewState(state);
    if (OVSplitStateView* splitView = window->GetSplitStateView()) {
        if (OVSplitStatePanel* first = splitView->GetFirstView())
            first->SyncSelection();
    }

    const OVXMLReadNode node(*mXML, kSplitState);
    if (!node.Exists())
        return;
    // The state still holds the default's script panel as its first type, which ReadLayout can
    // copy to the second when the file asks for a split.
    ReadLayout(state);
    window->ApplySplitViewState(state);
    OVSplitStateView* splitView = window->GetSplitStateView();
    if (!splitView || ReadPanels(*splitView, state))
        return;
    // A panel this window cannot show (its kind of pane not installed)
    // would leave the script shown twice in its place: one script panel.
    window->ApplySplitViewState(DefaultLayout());
    if (OVSplitStatePanel* first = splitView->GetFirstView())
        first->SyncSelection();
}

void OVXMLSplitStateNode::ReadLayout(OVSplitViewState& state)
{
    // The layout keeps the splitter in 16 bits; a larger number stops at
    // the largest rather than wrapping round to a negative one.
    const int position = mXML->GetIntAttribute(kSplitterPosition);
    // For example 40000 becomes 32767, and the -1 of a missing number becomes 0.
    state.mDividerPosition = static_cast<std::int16_t>(std::clamp(position, 0, int{INT16_MAX}));
    state.mOrientation = StringToSplitMode(mXML->GetAttribute(kSplitMode));
    // Only an exact 2 picks the second panel; a missing or strange number picks the first.
    state.mActivePane = mXML->GetIntAttribute(kActivePanel) == 2 ? 2 : 1;
    // The panels are read after the layout is applied; until then a split
    // window shows the first panel's kind twice.
    if (state.mOrientation != kOnePanel && state.mSecondType == 0) {
        state.mSecondType = state.mFirstType;
        state.mSecondMode = state.mFirstMode;
    }
}

// Sets the panels up from the children of the cursor's element, then activates one. Answers false
// when a panel did not take its type; none is activated then, as the caller goes back to the
// default layout.
bool OVXMLSplitStateNode::ReadPanels(OVSplitStateView& splitView, const OVSplitViewState& state)
{
    // The first two panel elements, in document order; other elements are
    // passed over.
    int panel = 0;
    bool shown = true;
    if (mXML->GoToFirstChild()) {
        do {
            // In a do-while loop, continue goes on to the condition, so a node passed over still
            // moves the cursor to the next sibling.
            if (mXML->GetNodeType() != OVXML::kElementNode || PanelType(mXML->GetNodeName()) == 0)
                continue;
            // The call stands left of the && so that the second panel is read even when the first
            // has failed.
            shown = ReadPanel(splitView, ++panel) && shown;
        } while (panel < 2 && mXML->GoToNextSibling());
        mXML->GoToParent();
    }
    if (!shown)
        return false;

    // Looked up only after all panels are set, since SetViewType may replace one and end earlier
    // pointers. A wish for panel 2 without a second view falls to the first.
    OVSplitStatePanel* active = state.mActivePane == 2 ? splitView.GetSecondView() : nullptr;
    if (!active)
        active = splitView.GetFirstView();
    if (active)
        splitView.ActivateView(active);
    return true;
}

// Expects the cursor on the panel's element. Answers false only when the view is there but shows
// another type than the element names; a view that is missing, such as the second of a window with
// one panel, counts as success.
bool OVXMLSplitStateNode::ReadPanel(OVSplitStateView& splitView, int panel)
{
    const std::int16_t type = PanelType(mXML->GetNodeName());
    std::int32_t mode = OVSplitStatePanel::kOutline;
    if (type == OVSplitStateView::kScriptPanel)
        mode = StringToScriptMode(mXML->GetAttribute(kDisplayMode));
    else if (type == OVSplitStateView::kIndexCardPanel)
        mode = StringToCardMode(mXML->GetAttribute(kDisplayMode));

    // The card count and font are stored before SetViewType, so that a panel made there can find
    // the file's values in the script's text.
    if (type == OVSplitStateView::kIndexCardPanel) {
        if (OVSPText* text = GetScriptText())
            text->GetTextData().mSceneNavPrefs.mCardsAcross = ReadCardsAcross(*text);
    }

    splitView.SetViewType(panel, type, mode);
    OVSplitStatePanel* view = ViewOf(splitView, panel);
    if (!view)
        return true;
    // SetViewType returns nothing, so asking the panel for its type is how a kind the window
    // cannot show is noticed.
    if (view->GetType() != type)
        return false;
    if (type == OVSplitStateView::kScenePanel) {
        if (OVSplitStateOutline* outline = view->GetOutlinePane()) {
            outline->SetActionVisible(StringToBool(mXML->GetAttribute(kActionVisible), true));
            outline->SetSummaryVisible(StringToBool(mXML->GetAttribute(kSummaryVisible), true));
            outline->SetTitleVisible(StringToBool(mXML->GetAttribute(kTitleVisible), true));
        }
    } else if (type == OVSplitStateView::kScriptPanel) {
        view->SyncSelection();
    }
    return true;
}

// Returns the count and, on the way, stores the element's card font in the script's text. A count
// outside 1 to 9 gives the default, not the nearest end: 0, 10 and the -1 of a missing number all
// give 2, while 9 is kept.
std::int32_t OVXMLSplitStateNode::ReadCardsAcross(OVSPText& text)
{
    OVIndexCardPrefs& cards = text.GetTextData().mSceneNavPrefs;
    const int across = mXML->GetIntAttribute(kCardsAcross);

    OVFontDesc font(cards.mFontSpec);
    ReadFontSpec(*mXML, font);
    CopyFontDesc(cards.mFontSpec, font);
    const OVFontTable* fonts = OVFontTable::Instance();
    // Without a font table the name cannot be checked, so the fallback is taken then too. The size
    // changes along with the name.
    if (!fonts || !fonts->HasFont(cards.mFontSpec.GetFont())) {
        cards.mFontSpec.SetFont(kFallbackCardFont);
        cards.mFontSpec.SetSize(kFallbackCardFontSize);
    }

    if (across < kLeastCardsAcross || across > kMostCardsAcross)
        return kDefaultCardsAcross;
    return across;
}
