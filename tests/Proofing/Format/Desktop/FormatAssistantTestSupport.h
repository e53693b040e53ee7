#pragma once

// Shared by the Format Assistant's tests: a real script window whose pane is
// the display manager's front pane, scripts built paragraph by paragraph and
// the problem texts of the shipped string table.

#include "GoToTestSupport.h"
#include "OVDisplayMgr.h"
#include "OVElement.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVOrvaneStrings.h"
#include "OVProofreader.h"
#include "OVString.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A display manager whose front pane is the test window's, or none.
class FormatAssistantDisplayMgr : public OVDisplayMgr
{
public:
    explicit FormatAssistantDisplayMgr(OVTextDisplay* display) : mDisplay(display) {}
    OVDisplayPane* GetFrontDisplayPane() override { return mDisplay; }
    OVTextDisplay* GetFrontTextPane() override { return mDisplay; }
    OVQuireDocument* GetFrontDocument() override { return mDocument; }
    OVSplitView* GetFrontSplitView() override { return nullptr; }
    bool IsFrontScriptWindow() override { return mDisplay != nullptr; }

    OVTextDisplay* mDisplay;
    OVQuireDocument* mDocument = nullptr;
};

// The usage events posted while it lives.
class FormatAssistantUsageRecorder : public OVObserver
{
public:
    FormatAssistantUsageRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~FormatAssistantUsageRecorder() override
    {
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

class FormatAssistantScriptTest : public GoToScriptWindowTest
{
protected:
    static constexpr int kFAAction = OVElement::kActionType;
    static constexpr int kFACue = OVElement::kCharacterType;
    static constexpr int kFAParen = OVElement::kParentheticalType;
    static constexpr int kFADialogue = OVElement::kDialogueType;

    using Paragraphs = std::vector<std::pair<int, std::string>>;

    void SetUp() override
    {
        GoToScriptWindowTest::SetUp();
        mDisplayMgr = new FormatAssistantDisplayMgr(&Display());
        mDisplayMgr->mDocument = &mDocument->SP();
        OVDisplayMgr::SetInstance(mDisplayMgr);
    }
    void TearDown() override
    {
        OVDisplayMgr::DeleteInstance();
        GoToScriptWindowTest::TearDown();
    }

    // The paragraphs, with a break after the last one only when asked; the
    // caret at the end of the text, so that a walk begins at the first
    // paragraph.
    void BuildScript(const Paragraphs& paragraphs, bool finalBreak = false)
    {
        Build(paragraphs);
        if (!finalBreak && Text().GetTextLength() > 0) {
            const int length = Text().GetTextLength();
            Text().RemoveText(OVRangeSpec(length - 1, length));
        }
        Display().GetUndoMgr()->Clear();
        CaretAtEnd();
    }
    void CaretAtEnd()
    {
        const int length = Text().GetTextLength();
        Select(length, length);
    }
    static std::string Main(const OVStringResourceID& id) { return OVString(id).mString; }
    // Every paragraph's text, the empty one after a final break included.
    std::vector<std::string> AllParagraphs() const
    {
        const std::string all =
            Text().GetText(OVRangeSpec(0, Text().GetTextLength()), false, false);
        std::vector<std::string> paragraphs(1);
        for (char c : all) {
            if (c == '\r')
                paragraphs.emplace_back();
            else
                paragraphs.back().push_back(c);
        }
        return paragraphs;
    }

    FormatAssistantDisplayMgr* mDisplayMgr = nullptr;
};
