#pragma once

#include "OMCommandValidator.h"
#include "OMResponder.h"
#include "OVHeaderDialog.h"

#include <QDialog>

#include <memory>

class OMHeaderFooterViewController;
class OMHeaderSheet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The Header and Footer sheet's window: the tabs "Header", "Footer" and
// "Options", OK and Cancel. It owns the sheet's logic. While it is up it
// disables every command it is asked about, and the document's file
// commands (Save, Save As, Backup, Revert, Save a Copy, Save as PDF, Print,
// Print Preview) stop here and do nothing.
class OMHeaderSheetDialogController : public QDialog, public OMResponder, public OMCommandValidator
{
public:
    static constexpr const char* kObjectName = "HeaderFooterSheet";

    OMHeaderSheetDialogController(std::unique_ptr<OMHeaderSheet> dialog, QWidget* parent);
    ~OMHeaderSheetDialogController() override;

    OMHeaderSheet& GetDialog() const { return *mDialog; }
    QTabWidget* GetTabView() const { return mMultiPanelView; }
    OMHeaderFooterViewController* GetHeaderController() const { return mHeaderController; }
    OMHeaderFooterViewController* GetFooterController() const { return mFooterController; }
    QCheckBox* GetShowHeader() const { return mShowHeader; }
    QCheckBox* GetShowHeaderFirstPage() const { return mShowHeaderFirstPage; }
    QCheckBox* GetShowFooter() const { return mShowFooter; }
    QCheckBox* GetShowFooterFirstPage() const { return mShowFooterFirstPage; }
    QLineEdit* GetStartPage() const { return mStartPage; }
    QLabel* GetStartPageLabel() const { return mStartPageLabel; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

    // The header's text view takes the keyboard.
    void FocusHeader();
    // A field into the selected tab's text.
    void InsertField(int kind);
    // Undo and Redo of the selected tab's text.
    void Undo();
    void Redo();

    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    bool UpdateCommand(OVCommandUIObject& command) override;

private:
    void TabSelected(int index);
    void Ok();

    std::unique_ptr<OMHeaderSheet> mDialog;
    QTabWidget* mMultiPanelView;
    OMHeaderFooterViewController* mHeaderController;
    OMHeaderFooterViewController* mFooterController;
    QCheckBox* mShowHeader;
    QCheckBox* mShowHeaderFirstPage;
    QCheckBox* mShowFooter;
    QCheckBox* mShowFooterFirstPage;
    QLabel* mStartPageLabel;
    QLineEdit* mStartPage;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
