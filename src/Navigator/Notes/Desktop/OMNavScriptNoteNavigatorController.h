#pragma once

#include "OMNavPanelController.h"
#include "OVNavScriptNoteNavigatorController.h"

#include <QPointer>

#include <memory>

class OMDynamicTable;
class OMDynamicTableView;
class QAbstractButton;
class QWidget;

// The Script Notes tab's list: a table of the front script's notes kept
// current by its OVDynamic, its layout and sort stored under
// "ScriptNoteDynamic", and below it the buttons that add a general note, add
// a note in the script, remove the selected note and anchor it.
class OMNavScriptNoteNavigatorController : public OMNavPanelController,
                                           public OVNavScriptNoteNavigatorController
{
public:
    OMNavScriptNoteNavigatorController();
    ~OMNavScriptNoteNavigatorController() override;
    OMNavScriptNoteNavigatorController(const OMNavScriptNoteNavigatorController&) = delete;
    OMNavScriptNoteNavigatorController&
    operator=(const OMNavScriptNoteNavigatorController&) = delete;

    QWidget* GetView() override;
    void SetFilterText(const std::string& filter) override;
    OVDynamic* GetDynamic() const override { return mDynamic.get(); }
    // The installed operations set the buttons; without them all are off.
    void UpdateButtons() override;

    void EnableAddGeneralNote(bool enabled) override;
    void EnableRemoveNote(bool enabled) override;
    void SetNoteAnchored(bool anchored) override;
    void EnableAnchorNote(bool enabled) override;
    void EnableAddNoteInScript(bool enabled) override;

    OMDynamicTable* GetTable() const { return mTable.get(); }
    OMDynamicTableView* GetTableView() const { return mTableView; }
    QAbstractButton* GetAddGeneralNoteButton() const { return mAddGeneral; }
    QAbstractButton* GetAddNoteInScriptButton() const { return mAddInScript; }
    QAbstractButton* GetRemoveNoteButton() const { return mRemove; }
    QAbstractButton* GetAnchorNoteButton() const { return mAnchor; }

private:
    QPointer<QWidget> mView;
    OMDynamicTableView* mTableView = nullptr;
    QAbstractButton* mAddGeneral = nullptr;
    QAbstractButton* mAddInScript = nullptr;
    QAbstractButton* mRemove = nullptr;
    QAbstractButton* mAnchor = nullptr;
    std::shared_ptr<OMDynamicTable> mTable;
    std::shared_ptr<OVDynamic> mDynamic;
};
