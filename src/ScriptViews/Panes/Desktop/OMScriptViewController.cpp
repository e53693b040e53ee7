#include "OMScriptViewController.h"

#include "OMQuireTextPP.h"
#include "OMScriptDisplay.h"
#include "OMStringConversion.h"
#include "OVChangeCurrentElementCommand.h"
#include "OVCommandUIObject.h"
#include "OVEditBookmarksDialogFactory.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVMoreContinuedDialogFactory.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVSelectionRangeSpec.h"
#include "OVString.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "QuireDocumentNotifications.h"
#include "ScriptPaneActions.h"
#include "StUndoGroup.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVariant>

#include <utility>

namespace {

OMScriptViewController::FindPageShower& InstalledFindPageShower()
{
    static OMScriptViewController::FindPageShower sShower;
    return sShower;
}

} // namespace

void OMScriptViewController::SetFindPageShower(FindPageShower shower)
{
    InstalledFindPageShower() = std::move(shower);
}

OMScriptViewController::OMScriptViewController(const std::shared_ptr<OVSPText>& text,
                                               QWidget* parent)
    : OMQuireTextViewController(text, parent), mSceneButton(new QPushButton(this)),
      mElementPopup(new QComboBox(this))
{
    mSceneButton->setObjectName("sceneButton");
    mElementPopup->setObjectName("elementPopup");
    mSceneButton->setFocusPolicy(Qt::NoFocus);
    mElementPopup->setFocusPolicy(Qt::NoFocus);
    GetPlacardBar()->insertWidget(0, mElementPopup);
    GetPlacardBar()->insertWidget(0, mSceneButton);
    InitializeElementPopup();
    InitializeSceneButton();
    // The base bound the ruler before this class could say it has no tabs.
    InitializeRuler();
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance()) {
        centre->AddObserver(this, kElementChangedNotification);
        centre->AddObserver(this, kElementsChangedNotification);
        centre->AddObserver(this, kDocumentHasFinishedOpeningNotification);
        centre->AddObserver(this, kTextChangedNotification);
    }
}

OMScriptViewController::~OMScriptViewController() = default;

OMScriptDisplay* OMScriptViewController::GetScriptDisplay() const
{
    return dynamic_cast<OMScriptDisplay*>(GetDisplayPane());
}

OVSPText* OMScriptViewController::GetScriptText() const
{
    return dynamic_cast<OVSPText*>(GetQuireText().get());
}

OVScript* OMScriptViewController::GetScript() const
{
    OVSPText* text = GetScriptText();
    return text != nullptr ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr;
}

void OMScriptViewController::InitializeSceneButton()
{
    mSceneButton->setFont(PlacardFont());
    mSceneButton->setFlat(true);
    connect(mSceneButton, &QPushButton::clicked, this, [this] { PerformGotoSceneCommand(); });
    SyncSceneTitle();
}

void OMScriptViewController::InitializeElementPopup()
{
    mElementPopup->setFont(PlacardFont());
    connect(mElementPopup, &QComboBox::activated, this, [this](int index) {
        PerformChangeElement(QStringToStdString(mElementPopup->itemText(index)));
    });
    BuildElementTitles();
}

void OMScriptViewController::BuildElementTitles()
{
    const QSignalBlocker blocker(mElementPopup);
    mElementPopup->clear();
    if (OVScript* script = GetScript())
        for (const OVElement& element : script->GetElementList().GetElements())
            mElementPopup->addItem(StdStringToQString(element.GetDisplayName()), kElementItemTag);
    SyncElementSelection();
}

void OMScriptViewController::SyncElementSelection()
{
    OVScript* script = GetScript();
    if (script == nullptr)
        return;
    const std::int32_t start = GetDisplayPane()->GetSelection().mStart;
    const OVElement* element = script->GetElementAt(OVTextPosition(start));
    if (element == nullptr)
        return;
    const int index = mElementPopup->findText(StdStringToQString(element->GetDisplayName()));
    if (index >= 0) {
        const QSignalBlocker blocker(mElementPopup);
        mElementPopup->setCurrentIndex(index);
    }
}

std::string OMScriptViewController::SceneNameAt(OVSPText& text, std::int32_t offset) const
{
    const OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    const OVTextPosition position(offset);
    const std::int32_t heading = numbers.FindSceneHeading(position);
    if (heading < 0)
        return std::string();
    std::string number = numbers.GetSceneNumber(position);
    if (!number.empty())
        return number;
    // A script not numbered yet: the scene's place among the scenes.
    OVScript* script = GetScript();
    const int index = script != nullptr ? script->GetSceneIndexAt(heading) : -1;
    return index >= 0 ? std::to_string(index + 1) : std::string();
}

void OMScriptViewController::SyncSceneTitle()
{
    OVSPText* text = GetScriptText();
    if (text == nullptr)
        return;
    const std::string number = SceneNameAt(*text, FocusOffsetOf(*text));
    const std::string caption = number.empty()
                                    ? OVString(kOrvaneSceneButtonNoSceneStr).mString
                                    : OVString(kOrvaneSceneButtonSceneStr).mString + number;
    mSceneButton->setText(StdStringToQString(caption));
    // A locked text (a scroll or a selection told from inside a draw or an
    // edit) answers only the caret's offset, which may lie out of view:
    // the button names the scene in view once the text is let go.
    if (text->IsLocked())
        ScheduleSceneSync();
}

void OMScriptViewController::ScheduleSceneSync()
{
    if (mSceneSyncPending)
        return;
    mSceneSyncPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mSceneSyncPending = false;
            // Still locked (a modal loop inside the lock): the next scroll
            // or caret move tells it, instead of asking again at once.
            if (OVSPText* text = GetScriptText(); text != nullptr && !text->IsLocked())
                SyncSceneTitle();
        },
        Qt::QueuedConnection);
}

void OMScriptViewController::UpdatePlacards()
{
    OMQuireTextViewController::UpdatePlacards();
    SyncElementSelection();
    SyncSceneTitle();
}

void OMScriptViewController::ScriptDidScroll()
{
    OMQuireTextViewController::ScriptDidScroll();
    SyncSceneTitle();
}

void OMScriptViewController::SelectionChanged()
{
    SyncElementSelection();
    SyncSceneTitle();
    OMQuireTextViewController::SelectionChanged();
}

void OMScriptViewController::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    // An opening writes the text under a caret that may end where it began,
    // which no selection change then announces; the elements written at the
    // end moved the pop-up meanwhile.
    if (name == kDocumentHasFinishedOpeningNotification) {
        SyncElementSelection();
        ForgetPageCount();
        UpdatePageString();
        return;
    }
    if (name == kElementChangedNotification || name == kElementsChangedNotification) {
        OVScript* script = GetScript();
        if (script == nullptr || notification.mSender != script->GetSender())
            return;
        if (name == kElementsChangedNotification)
            BuildElementTitles();
        else
            SyncElementSelection();
        // A heading made another element ends its scene, one made a heading
        // starts one, with the caret where it was.
        SyncSceneTitle();
        return;
    }
    if (name == kTextChangedNotification) {
        // A deletion that joins two paragraphs can leave the caret where it
        // was, in the other paragraph's element.
        const std::shared_ptr<OVQuireText> text = GetQuireText();
        if (text && notification.mSender ==
                        static_cast<const void*>(static_cast<OVTextInterface*>(text.get())))
            ScheduleElementSync();
        return;
    }
    OMQuireTextViewController::Notify(notification);
}

void OMScriptViewController::ScheduleElementSync()
{
    // Once the key that edited is done, whatever it changed on its way.
    if (mElementSyncPending)
        return;
    mElementSyncPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mElementSyncPending = false;
            SyncElementSelection();
        },
        Qt::QueuedConnection);
}

void OMScriptViewController::PerformChangeElement(const std::string& title)
{
    OVScript* script = GetScript();
    OVSPText* text = GetScriptText();
    if (script == nullptr || text == nullptr || text->IsSecure())
        return;
    const int index = mElementPopup->findText(StdStringToQString(title));
    if (index < 0)
        return;
    std::vector<OVElement>& elements = script->GetElementList().GetElements();
    if (index >= static_cast<int>(elements.size()))
        return;
    ActivatePane();
    // The pane's selection is the one the element goes to; the command
    // reports the usage event.
    GetDisplayPane()->Resync();
    OVChangeCurrentElementCommand(script, static_cast<unsigned>(index)).Execute();
    GetDisplayPane()->SyncSelection();
    SyncElementSelection();
}

void OMScriptViewController::PerformGotoSceneCommand()
{
    ActivatePane();
    if (InstalledFindPageShower())
        InstalledFindPageShower()(kGoToScenePage);
}

bool OMScriptViewController::RespondsToAction(const std::string& action) const
{
    return action == kChangeElementAction || IsScriptPaneAction(action) ||
           OMQuireTextViewController::RespondsToAction(action);
}

bool OMScriptViewController::PerformAction(const std::string& action, QAction* item)
{
    if (IsScriptPaneAction(action)) {
        PerformScriptPaneAction(action, item);
        return true;
    }
    if (action == kChangeElementAction) {
        if (item != nullptr) {
            // The title escapes "&"; the Format menu's items carry the name
            // as it is.
            const QVariant name = item->property(kElementNameProperty);
            PerformChangeElement(
                QStringToStdString(name.isValid() ? name.toString() : item->text()));
        }
        return true;
    }
    return OMQuireTextViewController::PerformAction(action, item);
}

bool OMScriptViewController::UpdateCommand(OVCommandUIObject& command)
{
    switch (command.GetTag()) {
    case kElementItemTag:
        command.SetEnabled(!IsTextSecure());
        return true;
    // Without its dialog the item would do nothing.
    case kMoresAndContinuedsCommand:
        command.SetEnabled(!IsTextSecure() && OVMoreContinuedDialogFactory::Instance());
        return true;
    case kEditBookmarksCommand:
        command.SetEnabled(OVEditBookmarksDialogFactory::Instance() != nullptr);
        return true;
    case kSelectSceneCommand: {
        const std::shared_ptr<OVQuireText> text = GetQuireText();
        command.SetEnabled(!IsTextSecure() && text && text->GetTextLength() > 0);
        return true;
    }
    case kMarkRevisedCommand:
    case kClearRevisionCommand:
        return UpdateRevisionCommand(command);
    // Without its window the item would do nothing.
    case kNamesDatabaseCommand:
        command.SetEnabled(HasNamesDatabaseShower());
        return true;
    case kAddBookmarkCommand:
    case kNextBookmarkCommand:
    case kPreviousBookmarkCommand:
        command.SetEnabled(true);
        return true;
    default:
        break;
    }
    return OMQuireTextViewController::UpdateCommand(command);
}
