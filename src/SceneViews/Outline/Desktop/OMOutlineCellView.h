#pragma once

#include "OMSceneCellView.h"

class OMOutlineTextField;
class OVScenePaneFont;
class QLabel;

// One row of the outline: scene number, heading and page label on the
// first line and, reading downward, the action line, the title and the
// summary, each shown or hidden for the whole outline. The row's height
// follows from the fields shown.
class OMOutlineCellView : public OMSceneCellView
{
public:
    // Space above the heading line and below the last field.
    static constexpr int kTopMargin = 10;
    static constexpr int kBottomMargin = 10;

    OMOutlineCellView(const QString& identifier, OMScenePaneViewController* controller,
                      const OVScenePaneFont& font);
    ~OMOutlineCellView() override;

    void SetFieldsVisible(bool action, bool title, bool summary);
    void SetScene(const OVScene& scene) override;
    void SetSelected(bool selected) override;
    void PrepareForReuse() override;
    // Inset by 5 across and 3 up and down.
    QRect ContentBounds() const override;

    // The height the fields shown make: the margins, the heading line and
    // each shown field's height.
    int GetContentHeight() const;

    OMOutlineTextField* GetHeadingField() const { return mSceneHeading; }
    OMOutlineTextField* GetTitleField() const { return mTitleText; }
    QLabel* GetSceneNumberField() const { return mSceneNumber; }
    QLabel* GetPageNumberField() const { return mPageNumber; }
    QLabel* GetActionField() const { return mActionText; }
    QLabel* GetSummaryField() const { return mSummaryText; }

    // Whether a right click is opening the menu: the fields take no edit
    // meanwhile.
    void SetFieldsEditable(bool editable);

    // Write a field back when changed, then say the edit ended.
    void CommitField(int fieldKind);
    void FieldEditBegan(int fieldKind);
    void FieldEditEnded(int fieldKind);
    void TabPressed();
    void BacktabPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyFonts(const OVScenePaneFont& font);
    void LayoutFields();
    void UpdateFieldAccess();

    QLabel* mSceneNumber;
    OMOutlineTextField* mSceneHeading;
    QLabel* mPageNumber;
    QLabel* mActionText;
    OMOutlineTextField* mTitleText;
    QLabel* mSummaryText;
    bool mTitleVisible = true;
    bool mActionVisible = true;
    bool mSummaryVisible = true;
    bool mFieldsEditable = true;
};
