/*
 * Runs the names database window: a typed prefix goes to the installed name source or the shipped
 * database, and the answers fill a table from which one can be taught to Scribefill. Each look-up
 * keeps two parallel lists, the names as answered and title-cased copies for display, so a table
 * row is an index into both. Whatever changes the lists must then refresh the count, the table and
 * the add button, which are computed from them.
 */
#include "OMNamesDatabaseDialogController.h"

#include "OMStringConversion.h"
#include "OVDisplayMgr.h"
#include "OVElement.h"
#include "OVNameDatabase.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVStringUtilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace {

OMNamesDatabaseDialogController::NameSource& InstalledNamesDialogSource()
{
    // Starts as an empty function, which tests false, so LookUpDialogNames falls back to the
    // shipped database until SetNameSource installs something callable.
    static OMNamesDatabaseDialogController::NameSource sSource;
    return sSource;
}

std::vector<std::string> LookUpDialogNames(const std::string& prefix)
{
    if (InstalledNamesDialogSource())
        return InstalledNamesDialogSource()(prefix);
    return OVNameDatabase::FindNames(prefix);
}

OVSPDocument* NamesDialogFrontScript()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    // A null pointer casts to null, so no display manager, no front document and a front document
    // of another kind all answer null.
    return dynamic_cast<OVSPDocument*>(manager ? manager->GetFrontDocument() : nullptr);
}

} // namespace

OMNamesDatabaseDialogController::OMNamesDatabaseDialogController(OMNamesDatabaseDialog* dialog)
    : mDialog(dialog)
{
    setObjectName(QStringLiteral("NamesDatabaseDialog"));
    setWindowTitle(QStringLiteral("Names Database"));
    setModal(false);
    // A palette: the script behind it stays the front document, the one a
    // name is added to.
    setWindowFlag(Qt::Tool, true);

    mNamePrefixTextField = new QLabel(QStringLiteral("Name begins with:"));
    mNamePrefixTextField->setObjectName(QStringLiteral("namePrefixTextField"));
    mNameTextField = new QLineEdit;
    mNameTextField->setObjectName(QStringLiteral("nameTextField"));
    mNamePrefixTextField->setBuddy(mNameTextField);
    mLookUpButton = new QPushButton(QStringLiteral("Look Up"));
    mLookUpButton->setObjectName(QStringLiteral("lookUpButton"));
    // As the default button it is pressed by Return in the name field, so typing and Return start
    // a look-up.
    mLookUpButton->setDefault(true);
    mLookUpTable = new QListWidget;
    mLookUpTable->setObjectName(QStringLiteral("lookUpTable"));
    mLookUpTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mNumberOfItemsLabel = new QLabel;
    mNumberOfItemsLabel->setObjectName(QStringLiteral("numberOfItemsLabel"));
    mAddToScribefillButton = new QPushButton(QStringLiteral("Add to Scribefill"));
    mAddToScribefillButton->setObjectName(QStringLiteral("addToScribefillButton"));
    // Without this, the button would become the default one while it has the focus.
    mAddToScribefillButton->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* field = new QHBoxLayout;
    field->addWidget(mNamePrefixTextField);
    field->addWidget(mNameTextField, 1);
    field->addWidget(mLookUpButton);
    layout->addLayout(field);
    layout->addWidget(mLookUpTable, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(mNumberOfItemsLabel);
    bottom->addStretch();
    bottom->addWidget(mAddToScribefillButton);
    layout->addLayout(bottom);

    connect(mLookUpButton, &QPushButton::clicked, this, [this] { DoLookUp(); });
    connect(mAddToScribefillButton, &QPushButton::clicked, this, [this] { DoAddCharacter(); });

    ShowCount();
    EnableButtons();
    resize(320, 380);
    CentreOnScreen();
    mNameTextField->setFocus();
}

OMNamesDatabaseDialogController::~OMNamesDatabaseDialogController() = default;

void OMNamesDatabaseDialogController::SetNameSource(NameSource source)
{
    InstalledNamesDialogSource() = std::move(source);
}

void OMNamesDatabaseDialogController::ResetAllFields()
{
    mNameTextField->clear();
    mNameTextField->setFocus();
    // Both lists are emptied before the calls below, which read them: the count becomes 0, the
    // table empty and the add button disabled.
    mNameArray.clear();
    mNameList.clear();
    ShowCount();
    BuildTable();
    EnableButtons();
}

void OMNamesDatabaseDialogController::DoLookUp()
{
    mNameList = LookUpDialogNames(QStringToStdString(mNameTextField->text()));
    mNameArray.clear();
    // Each name is taken as a copy, so the title-casing leaves mNameList as the source answered
    // it. DoAddCharacter needs that stored form.
    for (std::string name : mNameList) {
        TitleCaseRange(name.data(), name.data() + name.size());
        mNameArray.push_back(std::move(name));
    }
    ShowCount();
    BuildTable();
    EnableButtons();
}

void OMNamesDatabaseDialogController::DoAddCharacter()
{
    OVSPDocument* script = NamesDialogFrontScript();
    const int row = mLookUpTable->currentRow();
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    // The row is -1 when the table has no current item, and the range checks come before
    // currentItem() is followed. An item can be current without being selected, so the selection
    // is tested too.
    if (!script || !script->GetSPText() || !scribefill || row < 0 ||
        row >= static_cast<int>(mNameList.size()) || !mLookUpTable->currentItem()->isSelected())
        return;
    scribefill->LearnParagraph(mNameList[static_cast<std::size_t>(row)], *script->GetSPText(),
                               OVElement::kCharacterType);
}

void OMNamesDatabaseDialogController::EnableButtons()
{
    // This is computed only when called, while the front script can change in between, so
    // DoAddCharacter checks for the script again.
    mAddToScribefillButton->setEnabled(!mNameArray.empty() && NamesDialogFrontScript() != nullptr);
}

void OMNamesDatabaseDialogController::BuildTable()
{
    mLookUpTable->clear();
    for (const std::string& name : mNameArray)
        mLookUpTable->addItem(StdStringToQString(name));
}

void OMNamesDatabaseDialogController::ShowCount()
{
    // The longest int, "-2147483648", takes 11 characters and a terminating zero, so 16 bytes are
    // enough.
    char count[16];
    std::snprintf(count, sizeof count, "%i", static_cast<int>(mNameList.size()));
    mNumberOfItemsLabel->setText(QString::fromLatin1(count));
}
