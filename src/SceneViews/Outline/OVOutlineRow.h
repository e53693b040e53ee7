#pragma once

#include "OVSceneItemImp.h"

// A scene as a row of the outline: the heading line and, below it, the
// action line, the title and the summary, each only when the outline shows
// it. Its height follows from the lines shown.
class OVOutlineRow : public OVSceneItemImp
{
public:
    OVOutlineRow(int sceneIndex, int width, OVScript* script, const OVGraphics& graphics,
                 const OVScenePaneFont& font, bool hasFocus, bool selected, bool showPlaceholders,
                 bool titleVisible, bool summaryVisible, bool actionVisible, int top, int left);
    ~OVOutlineRow() override;

    OVGenericRect<int> GetBounds() const override;
    OVGenericRect<int> GetTitleRect() override;
    OVGenericRect<int> GetSummaryTextRect() override;
    int GetTopMargin() const override { return 3; }
    int GetBottomMargin() const override { return 3; }
    std::string GetSummaryPlaceholder() const override { return ""; }

    // The scene's own first Action paragraph.
    std::string GetActionText() const;
    // Under the heading with the action line's height (none when hidden).
    OVGenericRect<int> GetActionRect();
    // The heading line, 12 and the shown lines.
    int GetRowHeight();

protected:
    void DrawFields() override;

private:
    int GetActionLineHeight();
    int GetTitleLineHeight();
    int GetSummaryLineHeight();

    bool mTitleVisible;
    bool mSummaryVisible;
    bool mActionVisible;
    int mWidth;
    int mTop;
    int mLeft;
};
