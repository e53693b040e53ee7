#pragma once

#include "OVScenePane.h"

// The scenes as a grid of index cards: a heading row over the summary
// (mode 3) or the scene's script text (mode 4). The platform pane lays the
// cards out.
class OVIndexCardPane : public OVScenePane
{
public:
    // Starts in summary mode.
    explicit OVIndexCardPane(OVScript* script);
    ~OVIndexCardPane() override;

    int GetViewKind() const override { return 3; }
    bool IsSummaryVisible() const { return GetViewMode() == kSummaryCardsMode; }

    // ---- items and areas ----
    // The card where the pane shows it; drawn as selected when it is the
    // current scene, with placeholders when it is the last selected.
    std::shared_ptr<OVSceneItemImp> CreateItem(int index) const override;
    // Selected when anywhere in the selection.
    std::unique_ptr<OVSceneItemImp> CreateItemForDrawing(const OVGraphics& graphics, int index,
                                                         const OVGenericDimension<int>& size,
                                                         bool highlighted) const override;
    // The card's summary area.
    OVGenericRect<int> GetSummaryRect(int index) const override;
    // The summary (not in mode 4), else the heading (not an omitted
    // scene's), else none; none past the cards.
    std::shared_ptr<OVScenePaneArea> GetAreaAt(int index,
                                               const OVGenericPoint<int>& point) override;
    // The summary area of the scene becomes current and active.
    virtual void EditSummary(int index, const OVGenericPoint<int>& point);
    // The two card modes, a rule, Insert New Scene and Insert Non-Speaking
    // Character, a rule, Send to Script, a rule, then the scene colours.
    OVContextMenuItems GetContextMenuItems() override;
    // The panel commands of the two card modes.
    static constexpr int kSummaryCardsCommand = 7103;
    static constexpr int kScriptCardsCommand = 1703;

    // The last card's last field: its summary, or its heading in mode 4.
    bool IsAtLastField() const override;

    // The user's choice of cards in a row: kept with the script, laid out,
    // and the document dirtied.
    void ChangeCardsAcross(int across);
    virtual void SetCardsAcross(int across) = 0;
    virtual int GetCardsAcross() const = 0;

    // What Tab and Shift+Tab move to from a field of a card.
    struct FieldMove
    {
        int mIndex;
        int mField;
    };
    // From a heading in mode 3 the same card's summary; else the next
    // card's heading.
    static FieldMove NextField(int viewMode, int fieldKind, int index);
    // From a summary the same card's heading; from a heading the previous
    // card's summary (its heading in mode 4).
    static FieldMove PreviousField(int viewMode, int fieldKind, int index);
};
