/*
 * Builds the options tab of a script's print panel, fills it from the printing preferences and
 * writes the choices back on Save. The constructor makes the controls, connects the rules between
 * them and then calls LoadFromPrefs, which needs the controls in place. While the panel runs, the
 * slots keep the controls consistent. Save puts the page range in the print spec and the other
 * options in the shared preferences.
 */
#include "OMScreenplayPrintAccessory.h"

#include "OMStringConversion.h"
#include "OVPrintSpec.h"
#include "OVPrintingPrefs.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "ScenesToPageRange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString PrintAccessoryText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The object name is separate from the visible text, so the box can be found whatever the text
// says.
QCheckBox* NewAccessoryCheckBox(const char* key, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(PrintAccessoryText(key), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// The character and revision lists are only stored here; LoadFromPrefs at the end puts them in the
// popups.
OMScreenplayPrintAccessory::OMScreenplayPrintAccessory(std::vector<std::string> characters,
                                                       std::vector<std::string> revisions,
                                                       const std::string& initialSelectedRevision,
                                                       QWidget* parent)
    : QWidget(parent), mCharacters(std::move(characters)), mRevisions(std::move(revisions)),
      mInitialSelectedRevision(initialSelectedRevision)
{
    setWindowTitle(PrintAccessoryText("kPrintAccessoryTitle"));
    setObjectName(QStringLiteral("SPPrintAccessory"));
    auto* column = new QVBoxLayout(this);

    // Pages or scenes.
    auto* range = new QGroupBox(PrintAccessoryText("kPrintAccessoryRangeBox"), this);
    auto* rangeGrid = new QGridLayout(range);
    // The group makes the two buttons exclusive and gives them the tags that Save and the slots
    // compare; the buttons themselves belong to the box.
    mPagesOrScenes = new QButtonGroup(this);
    auto* pages = new QRadioButton(PrintAccessoryText("kPrintAccessoryPages"), range);
    auto* scenes = new QRadioButton(PrintAccessoryText("kPrintAccessoryScenes"), range);
    pages->setObjectName(QStringLiteral("pagesRadio"));
    scenes->setObjectName(QStringLiteral("scenesRadio"));
    mPagesOrScenes->addButton(pages, kPagesTag);
    mPagesOrScenes->addButton(scenes, kScenesTag);
    pages->setChecked(true);
    mCustomPageRange = new QLineEdit(range);
    mCustomPageRange->setObjectName(QStringLiteral("customPageRange"));
    mCustomSceneRange = new QLineEdit(range);
    mCustomSceneRange->setObjectName(QStringLiteral("customSceneRange"));
    rangeGrid->addWidget(pages, 0, 0);
    rangeGrid->addWidget(mCustomPageRange, 0, 1);
    rangeGrid->addWidget(scenes, 1, 0);
    rangeGrid->addWidget(mCustomSceneRange, 1, 1);
    mOddOrEvenPages = new QComboBox(range);
    mOddOrEvenPages->setObjectName(QStringLiteral("oddOrEvenPages"));
    // The order of these items matters: their index goes to and from the stored preference through
    // ConvertWhichPages.
    mOddOrEvenPages->addItems({PrintAccessoryText("kPrintAccessoryAllPages"),
                               PrintAccessoryText("kPrintAccessoryOddPages"),
                               PrintAccessoryText("kPrintAccessoryEvenPages")});
    rangeGrid->addWidget(new QLabel(PrintAccessoryText("kPrintAccessoryPrint"), range), 2, 0);
    rangeGrid->addWidget(mOddOrEvenPages, 2, 1);
    column->addWidget(range);

    // A character's sides.
    auto* sides = new QHBoxLayout;
    sides->addWidget(new QLabel(PrintAccessoryText("kPrintAccessoryCharacter"), this));
    mCharacterPopup = new QComboBox(this);
    mCharacterPopup->setObjectName(QStringLiteral("characterPopup"));
    // Item 0 stands for no character, so the characters start at 1. CharacterSide and
    // CharacterSideCharacter rely on this.
    mCharacterPopup->addItem(PrintAccessoryText("kPrintAccessoryNoCharacter"));
    sides->addWidget(mCharacterPopup, 1);
    column->addLayout(sides);
    mTopOfPage = NewAccessoryCheckBox("kPrintAccessoryTopOfPage", "topOfPage", this);
    // Matches the popup's start on item 0; CharacterSide enables it once a character is picked.
    mTopOfPage->setEnabled(false);
    column->addWidget(mTopOfPage);

    // Revision pages.
    auto* revisionBox = new QGroupBox(PrintAccessoryText("kPrintAccessoryRevisionBox"), this);
    auto* revisionGrid = new QGridLayout(revisionBox);
    mRevisionRadio = new QButtonGroup(this);
    // The position in these two arrays is the button's tag, its grid row and the number stored as
    // the revision set. A new order would change the meaning of saved preferences and of the test
    // for tag 1 in RevisionSet.
    const char* const revisionKeys[] = {"kPrintAccessoryEntire", "kPrintAccessoryRevision",
                                        "kPrintAccessoryAllRevised", "kPrintAccessoryUnrevised"};
    const char* const revisionNames[] = {"Entire", "Revision", "All", "Unrevised"};
    for (int tag = 0; tag < 4; ++tag) {
        auto* cell = new QRadioButton(PrintAccessoryText(revisionKeys[tag]), revisionBox);
        cell->setObjectName(QString::fromLatin1(revisionNames[tag]));
        mRevisionRadio->addButton(cell, tag);
        revisionGrid->addWidget(cell, tag, 0);
    }
    // The fallback when the stored revision set has no button.
    mRevisionRadio->button(0)->setChecked(true);
    mRevisionPopup = new QComboBox(revisionBox);
    mRevisionPopup->setObjectName(QStringLiteral("revisionPopup"));
    mRevisionPopup->setEnabled(false);
    // Row 1 puts the popup beside the button with tag 1, the choice it belongs to.
    revisionGrid->addWidget(mRevisionPopup, 1, 1);
    column->addWidget(revisionBox);

    mTitlePage = NewAccessoryCheckBox("kPrintAccessoryTitlePage", "titlePage", this);
    mRevisionInColor =
        NewAccessoryCheckBox("kPrintAccessoryRevisionInColor", "revisionInColor", this);
    mTextInColor = NewAccessoryCheckBox("kPrintAccessoryTextInColor", "textInColor", this);
    mBackToFront = NewAccessoryCheckBox("kPrintAccessoryBackToFront", "backToFront", this);
    mFormatScan = NewAccessoryCheckBox("kPrintAccessoryFormatScan", "formatScan", this);
    for (QCheckBox* box : {mTitlePage, mRevisionInColor, mTextInColor, mBackToFront, mFormatScan})
        column->addWidget(box);
    column->addStretch(1);

    // Only the user's own changes run the rules: activated and idClicked
    // never fire when the controls are set from the preferences.
    connect(mCharacterPopup, &QComboBox::activated, this, [this] { CharacterSide(); });
    connect(mRevisionRadio, &QButtonGroup::idClicked, this, [this] { RevisionSet(); });
    connect(mPagesOrScenes, &QButtonGroup::idClicked, this, [this] { PagesOrScenesChange(); });
    // Typing a page range selects pages and empties the scene field, so just one range is ever
    // filled in by typing. The clear() does not set off the other field's handler, because
    // textEdited fires for the user's edits and not for changes made by code; textChanged would
    // make the two handlers call each other.
    connect(mCustomPageRange, &QLineEdit::textEdited, this, [this] {
        UpdatePagesOrScenesRadio(kPagesTag);
        mCustomSceneRange->clear();
    });
    connect(mCustomSceneRange, &QLineEdit::textEdited, this, [this] {
        UpdatePagesOrScenesRadio(kScenesTag);
        mCustomPageRange->clear();
    });

    LoadFromPrefs();
}

OMScreenplayPrintAccessory::~OMScreenplayPrintAccessory() = default;

// Fills the popups and sets the controls from the preferences. The page and scene ranges are not
// among them, so both fields start empty with pages selected.
void OMScreenplayPrintAccessory::LoadFromPrefs()
{
    for (const std::string& name : mCharacters)
        mCharacterPopup->addItem(StdStringToQString(name));
    // The tab opens without a character, even though Save stores one.
    mCharacterPopup->setCurrentIndex(0);
    for (const std::string& name : mRevisions)
        mRevisionPopup->addItem(StdStringToQString(name));
    // A name that is not in the list gives -1; the popup then stays on its first entry, or on none
    // when there are no revisions.
    const int initial = mRevisionPopup->findText(StdStringToQString(mInitialSelectedRevision));
    if (initial >= 0)
        mRevisionPopup->setCurrentIndex(initial);

    OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    mRevisionInColor->setChecked(prefs.GetColoredRevisions());
    mTitlePage->setChecked(prefs.GetTitlePage());
    mTextInColor->setChecked(prefs.GetColoredText());
    mBackToFront->setChecked(prefs.GetPrintBackwards());
    mFormatScan->setChecked(OVPrintingPrefs::GetRunFormatAssistant());
    mTopOfPage->setChecked(prefs.GetFirstDialogFlag());
    mOddOrEvenPages->setCurrentIndex(OVPrintingPrefs::ConvertWhichPages(prefs.GetWhichPages()));
    // A stored number outside 0 to 3 has no button, so the lookup gives null and the constructor's
    // choice stays.
    if (QAbstractButton* cell = mRevisionRadio->button(prefs.GetRevisionSet()))
        cell->setChecked(true);
    prefs.Save();
}

// Reads the controls as they stand, so it must run while the tab is alive. The range goes to this
// spec alone; the rest goes to the preferences, where the next panel finds it.
void OMScreenplayPrintAccessory::Save(OVScript* script, OVPrintSpec& spec)
{
    // The spec takes pages only, so a scene range is first translated with the script's help.
    if (mPagesOrScenes->checkedId() == kScenesTag)
        spec.SetPageRange(ScenesToPageRange(QStringToStdString(mCustomSceneRange->text()), script));
    else
        spec.SetPageRange(QStringToStdString(mCustomPageRange->text()));

    OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    prefs.SetColoredRevisions(mRevisionInColor->isChecked());
    prefs.SetTitlePage(mTitlePage->isChecked());
    prefs.SetColoredText(mTextInColor->isChecked());
    prefs.SetPrintBackwards(mBackToFront->isChecked());
    OVPrintingPrefs::SetRunFormatAssistant(mFormatScan->isChecked());
    prefs.SetFirstDialogFlag(mTopOfPage->isChecked());
    // Without a chosen character this stores an empty string, which replaces a name left from an
    // earlier print.
    prefs.SetCharacterSides(CharacterSideCharacter());
    // Stored even when the popup is disabled; the revision set below tells whether tag 1 was
    // chosen.
    prefs.SetDialogText(QStringToStdString(mRevisionPopup->currentText()));
    prefs.SetWhichPages(OVPrintingPrefs::ConvertWhichPages(mOddOrEvenPages->currentIndex()));
    // checkedId() is -1 when no button is checked; that is stored as 0, the first choice.
    prefs.SetRevisionSet(std::max(mRevisionRadio->checkedId(), 0));
    prefs.Save();
}

// The test covers both item 0 and -1, which a combo box reports when nothing is current.
std::string OMScreenplayPrintAccessory::CharacterSideCharacter() const
{
    if (mCharacterPopup->currentIndex() <= 0)
        return std::string();
    return QStringToStdString(mCharacterPopup->currentText());
}

// Disabling the box leaves its tick as it was, and Save still stores it.
void OMScreenplayPrintAccessory::CharacterSide()
{
    mTopOfPage->setEnabled(mCharacterPopup->currentIndex() > 0);
}

// Tag 1 is the single-revision choice, the one that needs a set from the popup.
void OMScreenplayPrintAccessory::RevisionSet()
{
    mRevisionPopup->setEnabled(mRevisionRadio->checkedId() == 1);
}

// Moves the focus to the field of the chosen range, so the user can type at once. Text in the
// other field stays until something is typed here.
void OMScreenplayPrintAccessory::PagesOrScenesChange()
{
    if (mPagesOrScenes->checkedId() == kScenesTag)
        mCustomSceneRange->setFocus();
    else
        mCustomPageRange->setFocus();
}

// Runs on each edit of a range field. The early return leaves the focus alone once the right
// button is checked, so work is done only when the user switches fields.
void OMScreenplayPrintAccessory::UpdatePagesOrScenesRadio(int tag)
{
    if (mPagesOrScenes->checkedId() == tag)
        return;
    mPagesOrScenes->button(tag)->setChecked(true);
    // Called by hand because setChecked does not fire idClicked.
    PagesOrScenesChange();
}
