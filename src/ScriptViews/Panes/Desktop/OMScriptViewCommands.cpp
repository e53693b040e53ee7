/*
 * Carries out the bookmark, scene, names-database and revision commands of a script pane. A
 * command arrives either as an action name, which PerformScriptPaneAction turns into a call, or as
 * a segment's tag, and both ways end in the same methods. Bookmark and scene commands run on this
 * controller's own display pane, while revision commands go to whatever document or pane is in
 * front, which need not be this one. Marking and clearing revisions first ask the script document
 * whether the command is enabled, the same question that sets the state of their menu items.
 */
#include "OMScriptViewController.h"

#include "OMQuireTextPP.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVFindCommand.h"
#include "OVRevisionFinder.h"
#include "OVSPDocument.h"
#include "OVScriptPaneCommandHandler.h"
#include "OVTextPane.h"
#include "OVUsageEvent.h"
#include "ScriptPaneActions.h"

#include <QAction>
#include <QVariant>

#include <memory>
#include <string>
#include <utility>

namespace {

OMScriptViewController::NamesDatabaseShower& InstalledNamesDatabaseShower()
{
    // One function shared by all controllers, constructed on the first call, so it can be
    // installed before any controller exists.
    static OMScriptViewController::NamesDatabaseShower sShower;
    return sShower;
}

} // namespace

// Replaces whatever was installed before. An empty function uninstalls it: HasNamesDatabaseShower
// then answers false and the command is disabled.
void OMScriptViewController::SetNamesDatabaseShower(NamesDatabaseShower shower)
{
    InstalledNamesDatabaseShower() = std::move(shower);
}

bool OMScriptViewController::HasNamesDatabaseShower()
{
    return static_cast<bool>(InstalledNamesDatabaseShower());
}

void OMScriptViewController::AddBookmark()
{
    OVScriptPaneCommandHandler(GetDisplayPane()).AddBookmark();
}

void OMScriptViewController::NextBookmark()
{
    OVScriptPaneCommandHandler(GetDisplayPane()).NextBookmark();
}

void OMScriptViewController::PreviousBookmark()
{
    OVScriptPaneCommandHandler(GetDisplayPane()).PreviousBookmark();
}

void OMScriptViewController::EditBookmarks()
{
    OVScriptPaneCommandHandler(GetDisplayPane()).EditBookmarks();
}

void OMScriptViewController::SelectScene()
{
    OVScriptPaneCommandHandler(GetDisplayPane()).SelectScene();
}

void OMScriptViewController::MoresAndContinueds()
{
    OVScriptPaneCommandHandler(GetDisplayPane()).ShowMoresAndContinueds();
}

void OMScriptViewController::NamesDatabase()
{
    // Posted before the check, so the use is reported even when no window is installed.
    PostUsageEvent("Names Database");
    if (InstalledNamesDatabaseShower())
        InstalledNamesDatabaseShower()();
}

void OMScriptViewController::BookmarkSegmentPressed(int segmentTag)
{
    switch (segmentTag) {
    case kAddBookmarkCommand:
        AddBookmark();
        break;
    case kPreviousBookmarkCommand:
        PreviousBookmark();
        break;
    case kNextBookmarkCommand:
        NextBookmark();
        break;
    default:
        break;
    }
}

void OMScriptViewController::StepRevision(int direction)
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVDisplayPane* pane = manager ? manager->GetFrontDisplayPane() : nullptr;
    if (!pane)
        return;
    OVFindCommand(dynamic_cast<OVTextPane*>(pane), direction, std::make_unique<OVRevisionFinder>())
        .Execute();
}

namespace {

// The front document when it is a script.
OVSPDocument* FrontScriptDocument()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    // A missing manager, no front document and a document of another kind all come out as null, so
    // callers need a single test.
    return dynamic_cast<OVSPDocument*>(manager ? manager->GetFrontDocument() : nullptr);
}

// Whether a command would be enabled, asked without an item on screen.
class RevisionCommandStateProbe : public OVCommandUIObjectImp
{
public:
    // Writes the answer straight into the caller's variable, which must therefore outlive the
    // probe.
    RevisionCommandStateProbe(int tag, bool& enabled) : mTag(tag), mEnabled(enabled) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return std::string(); }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return mTag; }

private:
    int mTag;
    bool& mEnabled;
};

} // namespace

bool OMScriptViewController::UpdateRevisionCommand(OVCommandUIObject& command)
{
    OVSPDocument* script = FrontScriptDocument();
    // The qualified name runs the command handler's own version, not an override. A command it
    // does not claim is disabled like one without a script.
    if (!script || !script->OVSPCommandHndlr::UpdateCommand(command))
        command.SetEnabled(false);
    // Always claimed, so the controller's UpdateCommand does not go on to its base class and have
    // the state set again there.
    return true;
}

void OMScriptViewController::RevisionSegmentPressed(int segmentTag)
{
    if (segmentTag == kMarkRevisedCommand || segmentTag == kClearRevisionCommand) {
        OVSPDocument* script = FrontScriptDocument();
        if (!script)
            return;
        // A secure or shared script takes no revision marks.
        bool enabled = false;
        // The flag starts false, so a handler that claims the command without ever enabling it
        // still stops the press here.
        OVCommandUIObject state(new RevisionCommandStateProbe(segmentTag, enabled));
        if (!script->OVSPCommandHndlr::UpdateCommand(state) || !enabled)
            return;
        if (segmentTag == kMarkRevisedCommand)
            script->MarkRevised();
        else
            script->ClearRevision();
        // The pane shows the text's selection as the command left it.
        GetDisplayPane()->SyncSelection();
        return;
    }
    if (segmentTag == kNextRevisionCommand)
        StepRevision(0);
    else if (segmentTag == kPreviousRevisionCommand)
        StepRevision(1);
}

// Must name the same actions as PerformScriptPaneAction. One listed only here would be reported as
// performed yet do nothing; one listed only there would never be reached.
bool OMScriptViewController::IsScriptPaneAction(const std::string& action)
{
    return action == kAddBookmarkAction || action == kNextBookmarkAction ||
           action == kPreviousBookmarkAction || action == kEditBookmarksAction ||
           action == kSelectSceneAction || action == kMoresAndContinuedsAction ||
           action == kNamesDatabaseAction || action == kNextRevisionAction ||
           action == kPreviousRevisionAction || action == kBookmarkSegmentAction ||
           action == kRevisionSegmentAction;
}

void OMScriptViewController::PerformScriptPaneAction(const std::string& action, QAction* item)
{
    // Without an item, or with data that is no number, the tag is 0. That matches no segment, so
    // both segment actions then do nothing; the other actions ignore the tag.
    const int tag = item ? item->data().toInt() : 0;
    if (action == kAddBookmarkAction)
        AddBookmark();
    else if (action == kNextBookmarkAction)
        NextBookmark();
    else if (action == kPreviousBookmarkAction)
        PreviousBookmark();
    else if (action == kEditBookmarksAction)
        EditBookmarks();
    else if (action == kSelectSceneAction)
        SelectScene();
    else if (action == kMoresAndContinuedsAction)
        MoresAndContinueds();
    else if (action == kNamesDatabaseAction)
        NamesDatabase();
    else if (action == kNextRevisionAction)
        StepRevision(0);
    else if (action == kPreviousRevisionAction)
        StepRevision(1);
    else if (action == kBookmarkSegmentAction)
        BookmarkSegmentPressed(tag);
    else if (action == kRevisionSegmentAction)
        RevisionSegmentPressed(tag);
}
