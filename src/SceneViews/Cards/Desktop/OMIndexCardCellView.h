#pragma once

#include "OMSceneCellView.h"

class OMIndexSceneHeadingTextField;
class OMIndexSummaryTextView;
class OVScenePaneFont;
class QLabel;

// An index card: scene number, heading and page label in a row over a red
// rule, and below them the summary (mode 3) or the scene's script text
// (mode 4), on the scene's card colour.
class OMIndexCardCellView : public OMSceneCellView
{
public:
    OMIndexCardCellView(const QString& identifier, OMScenePaneViewController* controller,
                        const OVScenePaneFont& font);
    ~OMIndexCardCellView() override;

    void SetScene(const OVScene& scene) override;
    void SetSelected(bool selected) override;
    void PrepareForReuse() override;

    // The scene's paragraphs but its heading, each followed by an empty
    // line; bounded to the scene.
    std::string ScriptText() const;

    // Write the fields back when changed.
    void CommitHeading();
    void CommitSummary();

    OMIndexSceneHeadingTextField* GetHeadingField() const { return mSceneHeading; }
    OMIndexSummaryTextView* GetSummaryView() const { return mSummaryView; }
    QLabel* GetSceneNumberField() const { return mSceneNumber; }
    QLabel* GetPageNumberField() const { return mPageNumber; }
    // Where the heading row ends and the summary room starts.
    int GetHeadingRowBottom() const;

    // Off while the card's context menu is open: a right click must not
    // start an edit in it.
    void SetFieldsEditable(bool editable);
    bool AreFieldsEditable() const { return mFieldsEditable; }

    // From the fields.
    void HeadingEditBegan();
    void HeadingEditEnded();
    void SummaryEditBegan();
    void SummaryEditEnded();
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
    OMIndexSceneHeadingTextField* mSceneHeading;
    QLabel* mPageNumber;
    OMIndexSummaryTextView* mSummaryView;
    int mHeadingRowHeight = 20;
    bool mSummaryShown = true;
    bool mFieldsEditable = true;
};
