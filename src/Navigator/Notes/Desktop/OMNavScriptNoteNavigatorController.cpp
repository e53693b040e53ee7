/*
 * Shows the script notes in a sortable, filtered table above four buttons that add, remove and
 * anchor notes. The work itself is done by the callbacks that GetOperations answers, which may be
 * unset. After a row is picked or a button is clicked, UpdateButtons lets the mUpdate callback set
 * the button states through the Enable methods and SetNoteAnchored. The constructor builds the
 * view, then the table on it, then the OVDynamic on the table, and the destructor takes them down
 * in the opposite order.
 */
#include "OMNavScriptNoteNavigatorController.h"

#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMStringConversion.h"
#include "OVDynamic.h"
#include "OVScriptNoteDynamicTableDelegate.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString NoteListText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

QPushButton* NoteListButton(QWidget* parent, const char* key, const char* name)
{
    auto* button = new QPushButton(NoteListText(key), parent);
    button->setObjectName(name);
    // Buttons start disabled and stay so until UpdateButtons finds a callback that enables them.
    button->setEnabled(false);
    return button;
}

} // namespace

OMNavScriptNoteNavigatorController::OMNavScriptNoteNavigatorController() : mView(new QWidget)
{
    auto* layout = new QVBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    mTableView = new OMDynamicTableView(mView);
    mTableView->setObjectName("ScriptNoteDynamicTable");
    layout->addWidget(mTableView, 1);
    // Two by two, so that the titles fit the palette's width.
    auto* buttons = new QGridLayout;
    mAddGeneral = NoteListButton(mView, "kNavigatorAddGeneralNote", "addScriptNoteGeneral");
    mAddInScript = NoteListButton(mView, "kNavigatorAddNoteInScript", "addScriptNoteInScript");
    mRemove = NoteListButton(mView, "kNavigatorRemoveNote", "removeScriptNote");
    mAnchor = NoteListButton(mView, "kNavigatorAnchorNote", "anchorScriptNote");
    // A click flips the checked state before the operation has run, so the UpdateButtons call
    // after it has to put the note's real state back.
    mAnchor->setCheckable(true);
    buttons->addWidget(mAddGeneral, 0, 0);
    buttons->addWidget(mAddInScript, 0, 1);
    buttons->addWidget(mRemove, 1, 0);
    buttons->addWidget(mAnchor, 1, 1);
    layout->addLayout(buttons);

    mTable = std::make_shared<OMDynamicTable>(mTableView, new OVScriptNoteDynamicTableDelegate);
    mDynamic = std::make_shared<OVDynamic>(mTable);
    mTable->ApplySavedSort();
    // A click picks the note: the buttons follow it.
    mTable->SetRowPickedHandler([this] { UpdateButtons(); });

    // Each runs on the front script, then the buttons show the outcome.
    auto run = [this](auto operation) {
        // Takes a pointer to a member of Operations and makes a click handler from it. The member
        // is looked up at each click, not when connecting, so a callback installed or replaced
        // later is the one that runs, and an unset one is skipped.
        return [this, operation] {
            const Operations& operations = GetOperations();
            if (operations.*operation)
                (operations.*operation)();
            UpdateButtons();
        };
    };
    QObject::connect(mAddGeneral, &QAbstractButton::clicked, [this] {
        // The add callback takes an argument, so it does not fit the run helper: false asks for a
        // general note, and true, in the other button's handler, for one in the script.
        if (GetOperations().mAddNote)
            GetOperations().mAddNote(false);
        UpdateButtons();
    });
    QObject::connect(mAddInScript, &QAbstractButton::clicked, [this] {
        if (GetOperations().mAddNote)
            GetOperations().mAddNote(true);
        UpdateButtons();
    });
    QObject::connect(mRemove, &QAbstractButton::clicked, run(&Operations::mRemoveNote));
    QObject::connect(mAnchor, &QAbstractButton::clicked, run(&Operations::mChangeAnchoredState));
}

OMNavScriptNoteNavigatorController::~OMNavScriptNoteNavigatorController()
{
    // The table lets go of the view before the view goes.
    mDynamic.reset();
    mTable.reset();
    // The table view and the buttons are children of this widget and go with it.
    delete mView.data();
}

QWidget* OMNavScriptNoteNavigatorController::GetView()
{
    return mView.data();
}

void OMNavScriptNoteNavigatorController::SetFilterText(const std::string& filter)
{
    // The filter is handed to the table as it is; the buttons are not updated here.
    mTable->SetFilter(filter);
}

void OMNavScriptNoteNavigatorController::UpdateButtons()
{
    // The callback gets this controller and sets the buttons itself, so the defaults below must
    // not run after it. Without a callback every button is disabled and the anchor button is shown
    // unchecked.
    if (const Operations& operations = GetOperations(); operations.mUpdate) {
        operations.mUpdate(*this);
        return;
    }
    EnableAddGeneralNote(false);
    EnableRemoveNote(false);
    SetNoteAnchored(false);
    EnableAnchorNote(false);
    EnableAddNoteInScript(false);
}

void OMNavScriptNoteNavigatorController::EnableAddGeneralNote(bool enabled)
{
    mAddGeneral->setEnabled(enabled);
}

void OMNavScriptNoteNavigatorController::EnableRemoveNote(bool enabled)
{
    mRemove->setEnabled(enabled);
}

void OMNavScriptNoteNavigatorController::SetNoteAnchored(bool anchored)
{
    // Showing the state runs nothing.
    const QSignalBlocker blocker(mAnchor);
    mAnchor->setChecked(anchored);
}

void OMNavScriptNoteNavigatorController::EnableAnchorNote(bool enabled)
{
    mAnchor->setEnabled(enabled);
}

void OMNavScriptNoteNavigatorController::EnableAddNoteInScript(bool enabled)
{
    mAddInScript->setEnabled(enabled);
}
