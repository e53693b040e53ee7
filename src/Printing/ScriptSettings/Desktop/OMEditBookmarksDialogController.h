#pragma once

#include "OMWindowController.h"

#include <functional>

class OMSPDocument;
class OVEditBookmarksDialog;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Edit Bookmarks window: the script's bookmarks in paragraph order, the
// selected one's name in a field that renames it at each keystroke, Go To
// (or a double click) and Delete. OK writes the list to the script and marks
// its document changed when the bookmarks changed; Cancel drops the list.
class OMEditBookmarksDialogController : public OMWindowController
{
public:
    // The dialog and the document (null when none shows the script) are the
    // caller's and must outlive the window.
    OMEditBookmarksDialogController(OVEditBookmarksDialog& dialog, OMSPDocument* document,
                                    QWidget* parent = nullptr);
    ~OMEditBookmarksDialogController() override;

    // Window-modal over the parent; true when OK ended it.
    bool DoModal();
    void Ok();
    void Cancel();
    void GoToBookmark();
    void DeleteBookmark();

    QLineEdit* GetTitleField() const { return mTitleField; }
    QListWidget* GetBookmarksTable() const { return mBookmarksTable; }
    QPushButton* GetGotoButton() const { return mGotoButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

    // Test seam: while set, DoModal shows the window without a modal loop
    // and hands it to the runner, which acts as the user would.
    using Runner = std::function<void(OMEditBookmarksDialogController&)>;
    static void SetRunnerForTests(Runner runner);

private:
    void ReloadTable();
    void SelectionChanged();
    void TitleEdited();

    OVEditBookmarksDialog& mDialog;
    OMSPDocument* mDocument;
    QLineEdit* mTitleField;
    QListWidget* mBookmarksTable;
    QPushButton* mGotoButton;
    QPushButton* mDeleteButton;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
