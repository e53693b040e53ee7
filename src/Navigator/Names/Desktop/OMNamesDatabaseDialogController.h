#pragma once

#include "OMWindowController.h"

#include <functional>
#include <string>
#include <vector>

class OMNamesDatabaseDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The names database window: the user types the first letters of a name,
// looks up the names that begin with them and adds the chosen one to the
// front script's Scribefill character list. Modeless; Escape closes it.
class OMNamesDatabaseDialogController : public OMWindowController
{
public:
    // Answers the names of the database that begin with a prefix.
    using NameSource = std::function<std::vector<std::string>(const std::string& prefix)>;

    explicit OMNamesDatabaseDialogController(OMNamesDatabaseDialog* dialog);
    ~OMNamesDatabaseDialogController() override;

    // Where every look-up reads its names: the shipped names file unless
    // replaced; an empty source restores it.
    static void SetNameSource(NameSource source);

    // Empty name field (focused), no results, a count of 0.
    void ResetAllFields();
    // Looks up the name field's text and shows the names title-cased.
    void DoLookUp();
    // Adds the selected name, as the database stores it, to the front
    // script's Scribefill character list; nothing without both.
    void DoAddCharacter();
    // The add button is enabled with results and a script in front.
    void EnableButtons();

    // The names as the database answered them.
    const std::vector<std::string>& GetNameList() const { return mNameList; }

    QLineEdit* GetNameField() const { return mNameTextField; }
    QPushButton* GetLookUpButton() const { return mLookUpButton; }
    QPushButton* GetAddButton() const { return mAddToScribefillButton; }
    QLabel* GetCountLabel() const { return mNumberOfItemsLabel; }
    QListWidget* GetTable() const { return mLookUpTable; }

private:
    void BuildTable();
    void ShowCount();

    QLineEdit* mNameTextField = nullptr;
    QLabel* mNamePrefixTextField = nullptr;
    QPushButton* mLookUpButton = nullptr;
    QPushButton* mAddToScribefillButton = nullptr;
    QLabel* mNumberOfItemsLabel = nullptr;
    QListWidget* mLookUpTable = nullptr;
    std::vector<std::string> mNameList;
    // The names as shown.
    std::vector<std::string> mNameArray;
    OMNamesDatabaseDialog* mDialog;
};
