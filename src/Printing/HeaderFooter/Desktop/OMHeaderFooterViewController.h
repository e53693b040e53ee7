#pragma once

#include <QWidget>

#include <memory>

class OMHeaderSheetDialogController;
class OMQuireTextViewController;
class OVQuireText;
class QPushButton;

// One text of the Header and Footer sheet: the field buttons over the
// editing view of its copy.
class OMHeaderFooterViewController : public QWidget
{
public:
    OMHeaderFooterViewController(const std::shared_ptr<OVQuireText>& text,
                                 OMHeaderSheetDialogController& headerDialog, QWidget* parent);
    ~OMHeaderFooterViewController() override;

    // In title-page mode only Page, Date and File Name show.
    void SetUpDisplay(bool titlePageMode);
    OMQuireTextViewController* GetTextController() const { return mTextController; }
    // The button of the field title ("Page", "Date", ...), or null.
    QPushButton* GetFieldButton(const QString& title) const;

private:
    // The title names the field: kinds 1 to 7 in the order of the buttons.
    void InsertOptions(const QString& title);

    OMHeaderSheetDialogController& mHeaderDialog;
    OMQuireTextViewController* mTextController;
    QPushButton* mPageButton;
    QPushButton* mDateButton;
    QPushButton* mSceneButton;
    QPushButton* mLabelButton;
    QPushButton* mActiveRevisionButton;
    QPushButton* mCollatedRevisionButton;
    QPushButton* mFileNameButton;
};
