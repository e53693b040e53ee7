/*
 * Builds the revisions window in code, fills it from the sheet's working copy and writes edits
 * back. List and editor changes go into the selected set at once, while the mark position,
 * revision mode and display choices stay in the controls until AcceptChanges hands them over. Each
 * row holds a pointer into the working copy's vector of sets, so RegenerateList has to follow when
 * a set is added or deleted, before a row is used again. Window and sheet each delete the other
 * unless detached first, and after CloseSheet the working copy can no longer be reached through
 * Dialog().
 */
#include "OMRevisionDialogController.h"

#include "OMColorConversion.h"
#include "OMRevisionTableController.h"
#include "OMRevisionsSheet.h"
#include "OMStringConversion.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVRevisionObject.h"
#include "OVRevisionsDialog.h"
#include "OVSPText.h"
#include "OVUserLiason.h"

#include "OMCBundle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The page-colour pop-up, in index order, with the pictures of items 1 to 9.
constexpr std::array<const char*, OVRevisionsDialog::kPageColorCount> kRevisionPageColorTitles{
    "None", "Blue", "Pink", "Yellow", "Green", "Goldenrod", "Buff", "Salmon", "Cherry", "Tan"};

// The style boxes' bits of a set's style.
constexpr std::int32_t kRevisionBoldBit = 1;
constexpr std::int32_t kRevisionUnderlineBit = 4;
constexpr std::int32_t kRevisionWordBit = 256;
constexpr std::int32_t kRevisionDottedBit = 512;
constexpr std::int32_t kRevisionStrikeBit = 2048;
// The bits the editor owns, 1 + 4 + 256 + 512 + 2048 = 2821; ChangeRevision clears just these and
// keeps the others in a set's style.
constexpr std::int32_t kRevisionBoxBits = kRevisionBoldBit | kRevisionUnderlineBit |
                                          kRevisionWordBit | kRevisionDottedBit |
                                          kRevisionStrikeBit;

// "Blue" gives "/Images/RevPageBlue.png" below the bundle's path. Without a valid bundle the icon
// is empty and the item shows its title alone.
QIcon RevisionPageColorIcon(const char* title)
{
    const OMCBundle bundle;
    if (!bundle.IsValid())
        return QIcon();
    const std::string path = bundle.GetPath() + "/Images/RevPage" + title + ".png";
    return QIcon(QPixmap(QString::fromStdString(path)));
}

QCheckBox* RevisionCheckBox(const char* title, const char* name)
{
    auto* box = new QCheckBox(QString::fromUtf8(title));
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

QLineEdit* RevisionField(const char* name, bool editable)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromUtf8(name));
    field->setReadOnly(!editable);
    return field;
}

QPushButton* RevisionButton(const char* title, const char* name)
{
    auto* button = new QPushButton(QString::fromUtf8(title));
    button->setObjectName(QString::fromUtf8(name));
    // Qt makes a dialog's push buttons auto-default, so Return could press New or Delete; with
    // that off, Return stays with OK, the one button made default.
    button->setAutoDefault(false);
    return button;
}

QLabel* RevisionLabel(const char* title, const char* name)
{
    auto* label = new QLabel(QString::fromUtf8(title));
    label->setObjectName(QString::fromUtf8(name));
    return label;
}

} // namespace

OMRevisionDialogController::OMRevisionDialogController(OMRevisionsSheet& sheet, QWidget* parent)
    : OMWindowController(parent), mSheet(&sheet), mTextColor(Qt::black)
{
    // The order is fixed: Initialize writes into widgets that BuildWindow creates, and it reads
    // the working copy through mSheet, which is set above.
    BuildWindow();
    Initialize();
}

OMRevisionDialogController::~OMRevisionDialogController()
{
    // The table lets go of its model before the model goes.
    mTableController->SetTableView(nullptr);
    // ~OMRevisionsSheet hides and schedules deletion of a controller it still holds, so the sheet
    // is detached before it is deleted; otherwise it would call back into this half-destroyed
    // window. After CloseSheet or DetachSheet mSheet is null and this is skipped.
    if (OMRevisionsSheet* sheet = mSheet) {
        mSheet = nullptr;
        sheet->DetachController();
        delete sheet;
    }
}

void OMRevisionDialogController::BuildWindow()
{
    setWindowTitle(QStringLiteral("Revisions"));
    setObjectName(QStringLiteral("RevisionsDialog"));

    mRevisionSetField = RevisionField("revisionSetField", false);
    mNextSetButton = RevisionButton("Next Set", "nextSetButton");
    mRevisionNumberTable = new QTableView;
    mRevisionNumberTable->setObjectName(QStringLiteral("revisionNumberTable"));
    mRevisionNumberTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mRevisionNumberTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names are edited in the field beside the list, not in the cells.
    mRevisionNumberTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mRevisionNumberTable->horizontalHeader()->hide();
    mRevisionNumberTable->horizontalHeader()->setStretchLastSection(true);
    mRevisionNumberTable->verticalHeader()->hide();
    mRevisionNumberTable->setShowGrid(false);
    // The model keeps a reference to mRevisionNumberList, not a copy. The list is declared before
    // the controller in the class, so it is destroyed after it.
    mTableController = std::make_unique<OMRevisionTableController>(mRevisionNumberList,
                                                                   [this] { UpdateEditor(); });
    mTableController->SetTableView(mRevisionNumberTable);
    mNewButton = RevisionButton("New", "newButton");
    mDeleteButton = RevisionButton("Delete", "deleteButton");

    mEditRevSetField = RevisionField("editRevSetField", true);
    mRevisionMarkField = RevisionField("revisionMarkField", true);
    mPageStyleMatrix = new QButtonGroup(this);
    mPageStyleMatrix->setObjectName(QStringLiteral("pageStyleMatrix"));
    auto* fullRevision = new QRadioButton(QStringLiteral("Full Revision"));
    fullRevision->setObjectName(QStringLiteral("pageStyleMatrixRow0"));
    auto* changedPages = new QRadioButton(QStringLiteral("Changed Pages Only"));
    changedPages->setObjectName(QStringLiteral("pageStyleMatrixRow1"));
    // The ids carry meaning: ChangeRevision reads id 0 as full revision, and UpdateEditor checks 0
    // or 1 accordingly.
    mPageStyleMatrix->addButton(fullRevision, 0);
    mPageStyleMatrix->addButton(changedPages, 1);
    mPageColorPopUp = new QComboBox;
    mPageColorPopUp->setObjectName(QStringLiteral("revisionPageColorPopUpButton"));
    // The item's position is what GetPageColorIndex and GetPageColorForIndex exchange with a set's
    // page colour, so the titles can't be reordered on their own. Item 0, "None", has no picture.
    for (std::size_t index = 0; index < kRevisionPageColorTitles.size(); ++index) {
        const char* title = kRevisionPageColorTitles[index];
        if (index == 0)
            mPageColorPopUp->addItem(QString::fromUtf8(title));
        else
            mPageColorPopUp->addItem(RevisionPageColorIcon(title), QString::fromUtf8(title));
    }
    mBoldCheck = RevisionCheckBox("Bold", "boldCheck");
    mUnderlineCheck = RevisionCheckBox("Underline", "underlineCheck");
    mWordCheck = RevisionCheckBox("Word Underline", "wordCheck");
    mDottedCheck = RevisionCheckBox("Dotted Underline", "dottedCheck");
    mStrikeCheck = RevisionCheckBox("Strikethrough", "strikeCheck");
    mColorPicker = RevisionButton("", "colorPicker");
    mColorPicker->setFixedSize(44, 24);

    mMarkLocationField = RevisionField("rMarkLocationField", false);
    mMarkLocationField->setFixedWidth(70);
    mMarkLocationStepper = new QDoubleSpinBox;
    mMarkLocationStepper->setObjectName(QStringLiteral("rMarkLocationStepper"));
    mMarkLocationStepper->setRange(kMarkPositionMinimum, kMarkPositionMaximum);
    mMarkLocationStepper->setSingleStep(kMarkPositionStep);
    // A spin box rounds its value to its decimals, two by default; three are needed to hold steps
    // of 0.125.
    mMarkLocationStepper->setDecimals(3);
    // Only its arrows show: the field beside it shows the value.
    mMarkLocationStepper->setFixedWidth(18);
    // Typed digits don't report a value until editing ends, so half-typed numbers don't reach the
    // field.
    mMarkLocationStepper->setKeyboardTracking(false);
    mRevisionModeCheck = RevisionCheckBox("Revision Mode", "revisionModeCheck");
    mShowPageColorCheck = RevisionCheckBox("Show Page Colors", "showPageColorCheck");
    mRevisionSetMatrix = new QButtonGroup(this);
    mRevisionSetMatrix->setObjectName(QStringLiteral("revisionSetMatrix"));
    const std::array<const char*, 3> shownTitles{"Show Active Set", "Show Set of Each Page",
                                                 "Show All Sets"};
    std::array<QRadioButton*, 3> shownButtons{};
    for (int row = 0; row < 3; ++row) {
        shownButtons[row] = new QRadioButton(QString::fromUtf8(shownTitles[row]));
        shownButtons[row]->setObjectName(QStringLiteral("revisionSetMatrixRow%1").arg(row));
        // The row is the id, and the id is the display mode that RevisionSetSelected stores: 0, 1
        // or 2.
        mRevisionSetMatrix->addButton(shownButtons[row], row);
    }
    mAllRevisionTextCheck = RevisionCheckBox("All Revision Text", "allRevisionTextCheck");
    mAllRevisionMarkCheck = RevisionCheckBox("All Revision Marks", "allRevisionMarkCheck");
    mCancelButton = RevisionButton("Cancel", "cancelButton");
    mOKButton = RevisionButton("OK", "okButton");
    mOKButton->setDefault(true);

    // The active set across the top.
    auto* active = new QHBoxLayout;
    active->addWidget(RevisionLabel("Active Set:", "revisionSetLabel"));
    active->addWidget(mRevisionSetField, 1);
    active->addWidget(mNextSetButton);

    // The list with New and Delete below it.
    auto* list = new QVBoxLayout;
    list->addWidget(mRevisionNumberTable, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(mNewButton);
    listButtons->addWidget(mDeleteButton);
    listButtons->addStretch(1);
    list->addLayout(listButtons);

    // The selected set's editor.
    auto* editor = new QGroupBox(QStringLiteral("Edit Revision Set"));
    auto* grid = new QGridLayout(editor);
    grid->addWidget(RevisionLabel("Name:", "editRevSetLabel"), 0, 0);
    grid->addWidget(mEditRevSetField, 0, 1);
    grid->addWidget(RevisionLabel("Mark:", "revisionMarkLabel"), 1, 0);
    grid->addWidget(mRevisionMarkField, 1, 1);
    auto* pageStyle = new QVBoxLayout;
    pageStyle->addWidget(fullRevision);
    pageStyle->addWidget(changedPages);
    grid->addLayout(pageStyle, 2, 1);
    grid->addWidget(RevisionLabel("Page Color:", "revisionPageColorLabel"), 3, 0);
    grid->addWidget(mPageColorPopUp, 3, 1);
    grid->addWidget(RevisionLabel("Revised Text:", "revisionTextLabel"), 4, 0, Qt::AlignTop);
    auto* styles = new QVBoxLayout;
    for (QCheckBox* box : {mBoldCheck, mUnderlineCheck, mWordCheck, mDottedCheck, mStrikeCheck})
        styles->addWidget(box);
    grid->addLayout(styles, 4, 1);
    grid->addWidget(RevisionLabel("Color:", "colorLabel"), 5, 0);
    grid->addWidget(mColorPicker, 5, 1, Qt::AlignLeft);

    auto* middle = new QHBoxLayout;
    middle->addLayout(list, 1);
    middle->addWidget(editor, 1);

    // How revisions show.
    auto* position = new QHBoxLayout;
    position->addWidget(RevisionLabel("Mark Position:", "rMarkLocationLabel"));
    position->addWidget(mMarkLocationField);
    position->addWidget(mMarkLocationStepper);
    position->addStretch(1);
    auto* display = new QGridLayout;
    display->addWidget(mRevisionModeCheck, 0, 0);
    display->addWidget(mShowPageColorCheck, 0, 1);
    for (int row = 0; row < 3; ++row)
        display->addWidget(shownButtons[row], 1 + row, 0);
    // Both "All" boxes stand in the right column from row 3, where "Show All Sets" is on the left
    // (1 + 2 = 3), the choice that enables them.
    display->addWidget(mAllRevisionTextCheck, 3, 1);
    display->addWidget(mAllRevisionMarkCheck, 4, 1);

    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(mCancelButton);
    closing->addWidget(mOKButton);

    // Installing the layout on the window makes the widgets placed in it children of the window,
    // which then deletes them; the raw member pointers own nothing.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(active);
    layout->addLayout(middle, 1);
    layout->addLayout(position);
    layout->addLayout(display);
    layout->addLayout(closing);
    resize(560, 520);

    connect(mNewButton, &QPushButton::clicked, this, [this] { AddRevision(); });
    connect(mDeleteButton, &QPushButton::clicked, this, [this] { DeleteSelectedRevision(); });
    connect(mNextSetButton, &QPushButton::clicked, this, [this] { GotoNextRevision(); });
    connect(mOKButton, &QPushButton::clicked, this, [this] { AcceptChanges(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    // textEdited comes from typing only, not from setText, so UpdateEditor can fill both fields
    // without starting an edit.
    connect(mEditRevSetField, &QLineEdit::textEdited, this, [this] { NameTextDidChange(); });
    connect(mRevisionMarkField, &QLineEdit::textEdited, this, [this] { MarkTextDidChange(); });
    // idClicked, like activated and clicked below, answers the user and not setChecked or
    // setCurrentIndex.
    connect(mPageStyleMatrix, &QButtonGroup::idClicked, this, [this] { ChangeRevision(); });
    connect(mRevisionSetMatrix, &QButtonGroup::idClicked, this,
            [this](int row) { RevisionSetSelected(row); });
    connect(mPageColorPopUp, &QComboBox::activated, this, [this] { ChangeRevision(); });
    for (QCheckBox* box : {mBoldCheck, mUnderlineCheck, mWordCheck, mDottedCheck, mStrikeCheck})
        connect(box, &QCheckBox::clicked, this, [this] { ChangeRevision(); });
    // valueChanged does fire for setValue as well; that is harmless here, since the handler only
    // rewrites the text beside the arrows.
    connect(mMarkLocationStepper, &QDoubleSpinBox::valueChanged, this,
            [this] { SetStepperValue(); });
    connect(mColorPicker, &QPushButton::clicked, this, [this] {
        // Cancelling the colour dialog returns an invalid colour, which leaves the set and the
        // swatch as they were.
        const QColor chosen = QColorDialog::getColor(mTextColor, this, QStringLiteral("Colors"));
        if (chosen.isValid())
            ChooseTextColor(chosen);
    });
}

// Needs a live sheet: once mSheet is cleared by CloseSheet or DetachSheet, this must not be
// called.
OVRevisionsDialog& OMRevisionDialogController::Dialog() const
{
    return mSheet->GetDialog();
}

void OMRevisionDialogController::Initialize()
{
    mLoading = true;
    OVRevisionsDialog& dialog = Dialog();
    mRevisionsShown = dialog.GetRevisionShown();
    // An unknown mode shows as row 0, but mRevisionsShown keeps the value itself. A stored 5
    // checks "Show Active Set" and goes back as 5 on OK unless a radio button is clicked.
    const int row = mRevisionsShown == 1 || mRevisionsShown == 2 ? mRevisionsShown : 0;
    mRevisionSetMatrix->button(row)->setChecked(true);
    // Only the enabled state lasts from this call: the stored flags set the check marks further
    // down, so those lines have to come after it.
    SetShowAllBoxes(row == 2);
    // A position outside the stepper's range is held to it.
    mMarkLocationStepper->setValue(dialog.GetRevisionPosition() / 72.0);
    // Called directly because setValue reports nothing when the value stays the same: a position
    // of 0 equals the stepper's starting value and would leave the field blank.
    SetStepperValue();
    mRevisionModeCheck->setChecked(dialog.GetRevisionMode());
    mAllRevisionTextCheck->setChecked(dialog.GetShowAllRevisions());
    mShowPageColorCheck->setChecked(dialog.GetShowRevisionPageColor());
    mAllRevisionMarkCheck->setChecked(dialog.GetShowAllRevisionMarks());
    mLoading = false;
    RegenerateList();
    UpdateActiveRevision();
    UpdateEditor();
}

// Turning the boxes on also checks them and turning them off also clears them, so a choice made in
// them is lost when another display mode is clicked.
void OMRevisionDialogController::SetShowAllBoxes(bool on)
{
    for (QCheckBox* box : {mAllRevisionTextCheck, mAllRevisionMarkCheck}) {
        box->setChecked(on);
        box->setEnabled(on);
    }
}

// Rebuilds the rows from the working copy. Each row takes the address of a vector element, and
// adding or deleting sets can move the elements, so older rows must not be used after such a
// change.
void OMRevisionDialogController::RegenerateList()
{
    mRevisionNumberList.clear();
    std::vector<OVRevisionObject>& sets = Dialog().GetRevisions();
    mRevisionNumberList.reserve(sets.size());
    for (std::size_t index = 0; index < sets.size(); ++index)
        mRevisionNumberList.emplace_back(sets[index], static_cast<int>(index));
    mTableController->Reload();
    mRevisionNumberTable->setFocus();
}

void OMRevisionDialogController::UpdateActiveRevision()
{
    OVRevisionsDialog& dialog = Dialog();
    mRevisionSetField->setText(StdStringToQString(dialog.GetActiveRevisionName()));
    // With three sets and the active index at 2, 2 + 1 < 3 fails and the button is disabled.
    mNextSetButton->setEnabled(dialog.GetActiveRevisionIndex() + 1 < dialog.GetRevisionCount());
}

int OMRevisionDialogController::SelectedRow() const
{
    const int row = mTableController->SelectedRow();
    // A row beyond the list counts as no selection, so callers may index the list with the result
    // once they have ruled out -1.
    return row < static_cast<int>(mRevisionNumberList.size()) ? row : -1;
}

// The pointer leads into the working copy and is good until the sets next change; null without a
// selection.
OVRevisionObject* OMRevisionDialogController::SelectedRevision() const
{
    const int row = SelectedRow();
    return row < 0 ? nullptr
                   : mRevisionNumberList[static_cast<std::size_t>(row)].GetDataItem().GetRevision();
}

void OMRevisionDialogController::UpdateEditor()
{
    // ChangeRevision writes the whole editor into the set, so running it on half-filled controls
    // would mix the last set's values into this one. The flag makes it return at once.
    mLoading = true;
    const OVRevisionObject* set = SelectedRevision();
    // Without a set the style is 0 and clears the five boxes; with style 5 (1 + 4) Bold and
    // Underline are checked.
    const std::int32_t style = set ? set->GetStyle() : 0;
    mEditRevSetField->setText(set ? StdStringToQString(set->GetName()) : QString());
    mRevisionMarkField->setText(set ? StdStringToQString(set->GetMark()) : QString());
    // No selection falls to id 1, "Changed Pages Only", since a button of the group has to be
    // checked.
    mPageStyleMatrix->button(set && set->GetFullRevision() ? 0 : 1)->setChecked(true);
    mBoldCheck->setChecked((style & kRevisionBoldBit) != 0);
    mUnderlineCheck->setChecked((style & kRevisionUnderlineBit) != 0);
    mWordCheck->setChecked((style & kRevisionWordBit) != 0);
    mDottedCheck->setChecked((style & kRevisionDottedBit) != 0);
    mStrikeCheck->setChecked((style & kRevisionStrikeBit) != 0);
    mPageColorPopUp->setCurrentIndex(set ? OVRevisionsDialog::GetPageColorIndex(set->GetPageColor())
                                         : 0);
    ShowTextColor(set ? ToQColor(set->GetColor()) : QColor(Qt::black));
    mLoading = false;
}

// mTextColor, not the icon, is what ChangeRevision later stores, so the two are set together here.
void OMRevisionDialogController::ShowTextColor(const QColor& color)
{
    mTextColor = color;
    QPixmap swatch(28, 14);
    swatch.fill(color);
    mColorPicker->setIcon(QIcon(swatch));
    mColorPicker->setIconSize(swatch.size());
}

void OMRevisionDialogController::NameTextDidChange()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The name is kept twice, in the set and as the row's own copy that the table shows, so both
    // have to change.
    OMRevisionDataItem& item = mRevisionNumberList[static_cast<std::size_t>(row)].GetDataItem();
    const std::string name = QStringToStdString(mEditRevSetField->text());
    item.GetRevision()->SetName(name);
    item.SetName(name);
    // Row by row, so that the selection stays.
    const QModelIndex cell = mTableController->index(row, 0);
    emit mTableController->dataChanged(cell, cell);
    // The renamed set may be the active one, whose name also stands at the top of the window.
    UpdateActiveRevision();
}

// The mark has no shortcut of its own: it goes through the full write of the editor.
void OMRevisionDialogController::MarkTextDidChange()
{
    ChangeRevision();
}

// Writes each editor control into the selected set, whichever of them changed. This relies on
// UpdateEditor having filled them from that same set.
void OMRevisionDialogController::ChangeRevision()
{
    if (mLoading)
        return;
    const int row = SelectedRow();
    if (row < 0)
        return;
    OMRevisionDataItem& item = mRevisionNumberList[static_cast<std::size_t>(row)].GetDataItem();
    OVRevisionObject& set = *item.GetRevision();
    set.SetFullRevision(mPageStyleMatrix->checkedId() == 0);
    set.SetMark(QStringToStdString(mRevisionMarkField->text()));
    const std::string name = QStringToStdString(mEditRevSetField->text());
    set.SetName(name);
    item.SetName(name);
    const QModelIndex cell = mTableController->index(row, 0);
    emit mTableController->dataChanged(cell, cell);
    UpdateActiveRevision();
    // Bits without a box survive: style 6 with only Bold checked becomes 6 & ~2821 = 2, then 2 | 1
    // = 3.
    std::int32_t style = set.GetStyle() & ~kRevisionBoxBits;
    style |= mBoldCheck->isChecked() ? kRevisionBoldBit : 0;
    style |= mUnderlineCheck->isChecked() ? kRevisionUnderlineBit : 0;
    style |= mWordCheck->isChecked() ? kRevisionWordBit : 0;
    style |= mDottedCheck->isChecked() ? kRevisionDottedBit : 0;
    style |= mStrikeCheck->isChecked() ? kRevisionStrikeBit : 0;
    set.SetStyle(style);
    set.SetPageColor(OVRevisionsDialog::GetPageColorForIndex(mPageColorPopUp->currentIndex()));
    set.SetColor(FromQColor(mTextColor));
}

void OMRevisionDialogController::ChooseTextColor(const QColor& color)
{
    // The colour has to be in mTextColor first, because ChangeRevision reads it from there.
    ShowTextColor(color);
    ChangeRevision();
}

void OMRevisionDialogController::AddRevision()
{
    // A negative result means no set was added, so list and selection stay as they are.
    if (Dialog().AddRevision() < 0)
        return;
    RegenerateList();
    const int last = static_cast<int>(mRevisionNumberList.size()) - 1;
    // The new set is taken to be the last row. The editor isn't refilled here but through the
    // table's selection callback.
    mRevisionNumberTable->selectRow(last);
    mRevisionNumberTable->scrollTo(mTableController->index(last, 0));
    UpdateActiveRevision();
}

void OMRevisionDialogController::DeleteSelectedRevision()
{
    // An empty list answers with a beep, through the liaison if there is one and through Qt if
    // not; a list with nothing selected is passed over silently.
    if (mRevisionNumberList.empty()) {
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->Beep(0);
        else
            QApplication::beep();
        return;
    }
    const int row = SelectedRow();
    if (row < 0)
        return;
    Dialog().DeleteRevision(row);
    // Has to come straight after the deletion, since the old rows point at sets that have moved or
    // gone.
    RegenerateList();
    // The last row is selected whichever one went: deleting row 1 of four leaves rows 0 to 2 and
    // selects 2.
    if (!mRevisionNumberList.empty())
        mRevisionNumberTable->selectRow(static_cast<int>(mRevisionNumberList.size()) - 1);
    // Needed when the last remaining set went: no row is selected then, and this call clears the
    // editor.
    UpdateEditor();
    UpdateActiveRevision();
}

// Moves the active set in the working copy; the row selected in the list and its editor don't
// follow.
void OMRevisionDialogController::GotoNextRevision()
{
    if (Dialog().GoToNextRevisionSet())
        UpdateActiveRevision();
}

void OMRevisionDialogController::RevisionSetSelected(int row)
{
    // Held here until AcceptChanges passes it on, so Cancel drops it.
    mRevisionsShown = row == 1 || row == 2 ? row : 0;
    SetShowAllBoxes(mRevisionsShown == 2);
}

void OMRevisionDialogController::SetStepperValue()
{
    mMarkLocationField->setText(FormatInches(mMarkLocationStepper->value()));
}

QString OMRevisionDialogController::FormatInches(double inches)
{
    char text[64];
    // 7.375 becomes 7.375 and the inch mark, and 0.5 becomes 0.500.
    std::snprintf(text, sizeof text, "%1.3f", inches);
    return QString::fromLatin1(text) + QLatin1Char('"');
}

std::int32_t OMRevisionDialogController::InchesToPoints(double inches)
{
    // One step of 0.125 is exactly 9 points; 1.01 inches is 72.72 and becomes 72. The stepper's
    // range gives 0 to 720.
    return static_cast<std::int32_t>(std::trunc(inches * 72.0));
}

// Passes the controls to the working copy before its own AcceptChanges runs, then closes the
// sheet.
void OMRevisionDialogController::AcceptChanges()
{
    OVRevisionsDialog& dialog = Dialog();
    dialog.SetRevisionPosition(InchesToPoints(mMarkLocationStepper->value()));
    dialog.SetRevisionMode(mRevisionModeCheck->isChecked());
    dialog.SetShowRevisionPageColor(mShowPageColorCheck->isChecked());
    dialog.SetShowAllRevisions(mAllRevisionTextCheck->isChecked());
    dialog.SetShowAllRevisionMarks(mAllRevisionMarkCheck->isChecked());
    // Kept in a local because Dialog() can't be used for the second Select, after CloseSheet has
    // let the sheet go.
    OVSPText& text = dialog.GetText();
    // Selection observers hear of the insertion point again.
    const std::int32_t caret = text.GetRange(kSelectionRangeSpec).mStart;
    // The selection shrinks to its start: 10 to 25 becomes an insertion point at 10.
    text.Select(OVRangeSpec(caret, caret), false);
    dialog.SetRevisionShown(mRevisionsShown);
    dialog.AcceptChanges();
    // The sheet redraws the script as it closes.
    CloseSheet(true);
    // Puts the insertion point back at the same place after that redraw.
    text.Select(OVRangeSpec(caret, caret), false);
}

void OMRevisionDialogController::reject()
{
    // Escape and the window's close box cancel.
    Cancel();
}

void OMRevisionDialogController::Cancel()
{
    CloseSheet(false);
}

void OMRevisionDialogController::CloseSheet(bool accepted)
{
    // Calls the base class's done directly, since reject() is overridden to come back here through
    // Cancel.
    QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
    hide();
    if (OMRevisionsSheet* sheet = mSheet) {
        // Cleared before the sheet is deleted, so that the destructor doesn't delete it again and
        // a second close finds nothing to do.
        mSheet = nullptr;
        sheet->DetachController();
        // Has to run while the sheet exists, as it reaches the document through it.
        sheet->Closed(accepted);
        delete sheet;
    }
    // Deferred because this usually runs inside a click signal of one of the window's own buttons,
    // which must outlive the signal.
    deleteLater();
}
