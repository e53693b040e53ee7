#pragma once

#include "OVScenePane.h"
#include "OVSplitStateOutline.h"

#include <memory>
#include <string>
#include <vector>

// The scenes as an outline: one row per scene under the heading, with the
// scene's action line, title and summary each shown or hidden for every
// row. The window state keeps the three choices.
class OVOutlinePane : public OVScenePane, public OVSplitStateOutline
{
public:
    // Optional fields, as the show/hide commands and titles number them.
    static constexpr int kTitleOption = 1;
    static constexpr int kSummaryOption = 2;
    static constexpr int kActionOption = 3;
    // Scene commands the outline's menu offers.
    static constexpr int kInsertNewSceneCommand = 1701;
    static constexpr int kInsertNonSpeakingCommand = 1211;

    OVOutlinePane(OVScript* script, bool titleVisible, bool summaryVisible, bool actionVisible);
    ~OVOutlinePane() override;

    int GetViewKind() const override { return 5; }

    bool IsTitleVisible() const { return mTitleVisible; }
    bool IsSummaryVisible() const { return mSummaryVisible; }
    bool IsActionVisible() const { return mActionVisible; }

    // ---- window state ----
    bool GetActionVisible() const override { return mActionVisible; }
    bool GetSummaryVisible() const override { return mSummaryVisible; }
    bool GetTitleVisible() const override { return mTitleVisible; }
    // Each stores the flag, then lets the rows follow.
    void SetActionVisible(bool visible) override;
    void SetSummaryVisible(bool visible) override;
    void SetTitleVisible(bool visible) override;

    // The menu text that shows or hides an optional field, by whether it
    // is shown now; "" for any other field.
    std::string GetFieldToggleTitle(int field) const;

    // The height of one row with the present flags, as the printer and
    // the drawn rows measure it.
    int ComputeRowHeight() const;

    // The first scene whose row shows in the view; 0 when none does.
    int GetFirstVisibleScene() const;
    // Scrolls the scene's row back to the top after the rows changed height.
    void RestoreTopScene(int index);

    // ---- editing ----
    // The last scene's title when titles are shown, else its heading.
    bool IsAtLastField() const override;
    struct FieldMove
    {
        int mIndex;
        int mField;
    };
    // From a heading with titles shown the same row's title; else the next
    // row's heading.
    static FieldMove NextField(bool titleVisible, int fieldKind, int index);
    // From a title the same row's heading; else the previous row's title
    // (its heading with titles hidden).
    static FieldMove PreviousField(bool titleVisible, int fieldKind, int index);

    virtual void EditTitle(int index) = 0;
    // The title area of the scene becomes current and active.
    virtual void EditTitle(int index, const OVGenericPoint<int>& point);

    // ---- items and areas ----
    // The row where the pane shows it, at index × the row height.
    std::shared_ptr<OVSceneItemImp> CreateItem(int index) const override;
    std::unique_ptr<OVSceneItemImp> CreateItemForDrawing(const OVGraphics& graphics, int index,
                                                         const OVGenericDimension<int>& size,
                                                         bool highlighted) const override;
    // The area under the point, in the coordinates of the field
    // rectangles: the heading (not an omitted scene's), else the title
    // whether shown or not, else none; none past the rows.
    std::shared_ptr<OVScenePaneArea> GetAreaAt(int index,
                                               const OVGenericPoint<int>& point) override;

    // ---- context menu ----
    struct OutlineMenuItem
    {
        std::string mTitle;
        int mCommandId;
        bool mEnabled;
        // "command", "seperator" for the rule after the toggles, "" for the
        // last rule.
        std::string mKind;
    };
    // The three toggles (action, title, summary), a rule, Insert New Scene
    // and Insert Non-Speaking Character, a rule; an item is enabled when the
    // pane's factory makes a valid command of its id. None is checked.
    std::vector<OutlineMenuItem> GetOutlineMenuItems();
    // Those items, then the scene colours.
    OVContextMenuItems GetContextMenuItems() override;

protected:
    // A flag changed: every row is made again at the new height.
    virtual void FieldsVisibilityChanged() = 0;

private:
    std::shared_ptr<OVScenePaneCommandFactory> mOutlineFactory;
    bool mTitleVisible;
    bool mSummaryVisible;
    bool mActionVisible;
};
