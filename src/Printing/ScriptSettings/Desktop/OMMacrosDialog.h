#pragma once

#include "OMWindowController.h"
#include "OVMacroObject.h"

#include <functional>
#include <vector>

class OVSPDocument;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Macros window of a script: one row per macro, labelled with its key,
// and the shown row's name, text, element and transition. It edits a
// working copy of the script's macros; the shown row's fields are written
// back before another row is shown, so no edit is lost. OK gives twenty
// macros the keys of their rows, replaces the script's list and marks the
// document changed when the list changed; Cancel leaves the macros.
class OMMacrosDialog : public OMWindowController
{
public:
    // The document is the caller's and must outlive the dialog.
    explicit OMMacrosDialog(OVSPDocument& document, QWidget* parent = nullptr);
    ~OMMacrosDialog() override;

    // Runs the dialog over the document, window-modal over the parent;
    // true when OK ended it.
    static bool ShowMacrosDialog(OVSPDocument& document, QWidget* parent = nullptr);
    bool DoModal();
    void Ok();
    void Cancel();

    QListWidget* GetMacroTable() const { return mMacroTable; }
    QLineEdit* GetMacroTitle() const { return mMacroTitle; }
    QLineEdit* GetMacroText() const { return mMacroText; }
    QComboBox* GetMacroElementPopUp() const { return mMacroElementPopUp; }
    QComboBox* GetTransitionElementPopUp() const { return mTransitionElementPopUp; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    const std::vector<OVMacroObject>& GetMacros() const { return mMacros; }

    // Test seam: while set, DoModal shows the dialog without a modal loop
    // and hands it to the runner, which acts as the user would.
    using Runner = std::function<void(OMMacrosDialog&)>;
    static void SetRunnerForTests(Runner runner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTable();
    void BuildElementsMenu(QComboBox* popUp);
    void DataToControls(int row);
    void ControlsToData(int row);
    void TitleEdited();
    void SelectElementPopUp(QComboBox* popUp, const std::string& storedName);
    std::string StoredElementOf(const QComboBox* popUp) const;

    OVSPDocument& mDocument;
    std::vector<OVMacroObject> mMacros;
    // The row whose macro the fields show, -1 for none.
    int mShownRow = -1;
    QListWidget* mMacroTable;
    QLineEdit* mMacroTitle;
    QLineEdit* mMacroText;
    QComboBox* mMacroElementPopUp;
    QComboBox* mTransitionElementPopUp;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
