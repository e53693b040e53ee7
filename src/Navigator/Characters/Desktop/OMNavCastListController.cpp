/*
 * Shows a scene's cast beside an editor for the selected character's arc beat, as the Qt side of
 * OVNavCastListController. The base class decides what to show and calls the small setters here,
 * while clicks and edits go back to it. Refresh reloads the table and restores the selection. Two
 * flags guard it: mRefreshing stops a reload from starting another, and mCommittingCell puts off
 * reloads and cell edits until a rename has ended.
 */
#include "OMNavCastListController.h"

#include "OMCastListTableViewController.h"
#include "OMEditingEndWatch.h"
#include "OMQuireTextEdit.h"
#include "OMSceneSummaryEditView.h"
#include "OMStringConversion.h"
#include "OVObserver.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString CastPanePaneText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

OMNavCastListController::OMNavCastListController()
    : mModel(std::make_unique<OMCastListTableViewController>()), mView(new QWidget)
{
    mView->setObjectName("NavCastList");
    auto* layout = new QVBoxLayout(mView);
    mHeading = new QLabel(mView);
    mHeading->setObjectName("CastListHeading");
    layout->addWidget(mHeading);

    mTable = new QTableView(mView);
    mTable->setObjectName("CastListTable");
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    mTable->verticalHeader()->hide();
    mTable->horizontalHeader()->setStretchLastSection(true);
    // The scene's cast keeps the script's order: no row is dragged.
    mModel->SetSupportsDragAndDrop(false);
    mModel->SetEditing([this](const std::string& name) { return CanEditCharacter(name); },
                       [this](const std::string& oldName, const std::string& newName) {
                           // The flag covers the whole rename, so a Refresh or EditCharacter it
                           // sets off puts itself off with a zero timer instead of removing the
                           // open editor.
                           mCommittingCell = true;
                           RenameCharacter(oldName, newName);
                           mCommittingCell = false;
                       });
    mModel->SetTableView(mTable);
    // The column can be sized only now that the model is attached.
    mTable->horizontalHeader()->resizeSection(0, 24);
    layout->addWidget(mTable, 1);

    auto* buttons = new QHBoxLayout;
    mAdd = new QPushButton(CastPanePaneText("kNavigatorAddCharacter"), mView);
    mAdd->setObjectName("AddCharacterButton");
    mRemove = new QPushButton(CastPanePaneText("kNavigatorRemoveCharacter"), mView);
    mRemove->setObjectName("RemoveCharacterButton");
    buttons->addWidget(mAdd);
    buttons->addWidget(mRemove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(CastPanePaneText("kNavigatorArcBeat"), mView));
    mArcBeat = new OMSceneSummaryEditView(mView);
    mArcBeat->setObjectName("ArcBeatEditor");
    mArcBeat->setMinimumHeight(60);
    layout->addWidget(mArcBeat, 1);

    QObject::connect(mAdd, &QPushButton::clicked, [this] { ClickAdd(); });
    QObject::connect(mRemove, &QPushButton::clicked, [this] { RemoveSelectedCharacter(); });
    // A view gets a new selection model along with its model, so this connection has to come after
    // SetTableView.
    QObject::connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this] { UpdateRemoveButton(); });
    QObject::connect(mTable, &QTableView::clicked, [this] { RefreshArcData(); });
    // When editing of the arc beat ends, the text is saved; no button is needed for it.
    mEndWatch = std::make_unique<OMEditingEndWatch>(mArcBeat, [this] { SaveEdits(); });
    Refresh();
}

OMNavCastListController::~OMNavCastListController()
{
    // Leaving the editor as the pane goes stores nothing any more.
    mEndWatch.reset();
    // Observing stops before the widgets go, so no notification can reach a pane that is half
    // taken down.
    StopObserving();
    mModel->SetTableView(nullptr);
    // The view is deleted in the destructor's body, while the members its signal handlers use
    // still exist.
    delete mView.data();
}

QWidget* OMNavCastListController::GetView()
{
    return mView.data();
}

void OMNavCastListController::Refresh()
{
    // The table's own reload selects again; it never starts another.
    if (mRefreshing)
        return;
    // Reloading the table while it commits a cell would take the editor
    // away under it: the reload waits for the commit to end.
    if (mCommittingCell) {
        // The view is the timer's context, so a waiting reload is dropped if the pane goes first.
        QTimer::singleShot(0, mView, [this] { Refresh(); });
        return;
    }
    mRefreshing = true;
    OVNavCastListController::Refresh();
    mModel->SetData(GetCastList());
    // SetData has just cleared the table's selection, so the name to restore comes from the base
    // class and not from the table.
    const std::string name = GetCharacterName();
    mRefreshing = false;
    // Selecting by name rather than row keeps the same character chosen when the new list has
    // moved it.
    SelectCharacter(name);
}

void OMNavCastListController::TakeFocus(QWidget* window)
{
    // Focus is taken only in the active window, so a refresh elsewhere doesn't pull the caret away
    // from the user.
    if (window && window->isActiveWindow())
        FocusArcBeat();
}

void OMNavCastListController::RefreshArcData()
{
    // The clicked name becomes the selection first, because Refresh restores the recorded
    // character and would otherwise go back to the former one.
    SetSelection(GetSceneIndex(), GetSelectedCharacterName());
    Refresh();
    FocusArcBeat();
}

void OMNavCastListController::ClickAdd()
{
    // A name being typed in a cell is committed first.
    if (QWidget* focus = QApplication::focusWidget())
        if (mTable->isAncestorOf(focus))
            focus->clearFocus();
    // Losing focus commits the cell at once, so the rename is over before the new character is
    // added.
    AddCharacter();
}

void OMNavCastListController::EnableCastList()
{
    mTable->setEnabled(true);
}

void OMNavCastListController::DisableCastList()
{
    mTable->setEnabled(false);
}

void OMNavCastListController::EditCharacter(const std::string& name)
{
    // A cell whose edit is being committed is reopened once the commit is
    // over.
    if (mCommittingCell) {
        // The name is captured by value, since the caller's string may be gone when the timer
        // fires.
        QTimer::singleShot(0, mView, [this, name] { EditCharacter(name); });
        return;
    }
    // The table may still show the former list.
    mModel->SetData(GetCastList());
    const int row = mModel->FindRowWithName(name);
    // A name that isn't in the cast opens no editor and leaves the selection alone.
    if (row < 0)
        return;
    if (QWidget* window = mView->window())
        window->activateWindow();
    mTable->selectRow(row);
    // Column 1 holds the names; the icon column can't be edited.
    mTable->edit(mModel->index(row, 1));
    // This comes after selectRow, whose selection change runs UpdateRemoveButton and could switch
    // the button on again.
    SetRemoveButtonEnabled(false);
}

int OMNavCastListController::GetSelectedRow()
{
    return mModel->SelectedRow();
}

std::string OMNavCastListController::GetStringAtRow(int row)
{
    return mModel->NameAtRow(row);
}

void OMNavCastListController::SelectRow(int row)
{
    // A row outside the list is ignored and the present selection stays.
    if (row >= 0 && row < mModel->rowCount())
        mTable->selectRow(row);
}

void OMNavCastListController::SetCastListEnabled(bool enabled)
{
    mTable->setEnabled(enabled);
}

void OMNavCastListController::SetAddButtonEnabled(bool enabled)
{
    mAdd->setEnabled(enabled);
}

void OMNavCastListController::SetRemoveButtonEnabled(bool enabled)
{
    mRemove->setEnabled(enabled);
}

void OMNavCastListController::EnableArcBeat()
{
    mArcBeat->setEnabled(true);
}

void OMNavCastListController::DisableArcBeat()
{
    mArcBeat->setEnabled(false);
}

void OMNavCastListController::DeselectAll()
{
    mTable->clearSelection();
}

void OMNavCastListController::SetArcBeatText(const std::string& text)
{
    // Text that hasn't changed isn't set again, so a refresh leaves the editor undisturbed.
    if (mArcBeat->GetText() != text)
        mArcBeat->SetText(text);
}

std::string OMNavCastListController::GetArcBeatText()
{
    return mArcBeat->GetText();
}

OVEdit* OMNavCastListController::GetArcBeatEdit()
{
    return mArcBeat->GetEdit();
}

void OMNavCastListController::FocusArcBeat()
{
    // A disabled editor can't take focus, so nothing is done.
    if (!mArcBeat->isEnabled())
        return;
    mArcBeat->setFocus();
    if (OMQuireTextEdit* edit = mArcBeat->GetEdit()) {
        // An empty range at the text's length puts the caret after the last character: for "Hope"
        // it is 4 to 4. The length counts the string's bytes.
        const auto end = static_cast<std::int32_t>(mArcBeat->GetText().size());
        edit->Select(OVRangeSpec(end, end), true);
    }
}

void OMNavCastListController::SetHeadingEnabled(bool enabled)
{
    mHeading->setEnabled(enabled);
}

std::string OMNavCastListController::GetHeadingText()
{
    return QStringToStdString(mHeading->text());
}

void OMNavCastListController::SetHeadingText(const std::string& text)
{
    mHeading->setText(StdStringToQString(text));
    // The tooltip repeats the heading, so it can still be read in full when the pane is too
    // narrow.
    mHeading->setToolTip(StdStringToQString(text));
}
