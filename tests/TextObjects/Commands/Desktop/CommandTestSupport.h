#pragma once

// Shared by the formatting-command tests: a text with an undo history on
// the real engine, a log of usage events and text changes in the order
// they came, and a menu item that records what it was told.

#include "NumberRangeFilter.h"
#include "OMCBundle.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVFontDesc.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVQuireUndo.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "QuireTextTestSupport.h"
#include "StFakeDialogFactory.h"

#include <memory>
#include <string>
#include <vector>

// What a menu item was told; -1 for a state nobody set.
struct ItemState
{
    int mTag = 0;
    int mEnabled = -1;
    int mChecked = -1;
    int mMarked = -1;
    int mTitleChanges = 0;
};

class RecordingItem : public OVCommandUIObjectImp
{
public:
    explicit RecordingItem(ItemState& state) : mState(state) {}
    void SetText(const std::string&) override { ++mState.mTitleChanges; }
    std::string GetText() const override { return {}; }
    void SetEnabled(bool enabled) override { mState.mEnabled = enabled ? 1 : 0; }
    void SetChecked(bool checked) override { mState.mChecked = checked ? 1 : 0; }
    void SetMarked(bool marked) override { mState.mMarked = marked ? 1 : 0; }
    int GetTag() const override { return mState.mTag; }

private:
    ItemState& mState;
};

// Usage events as "usage:<name>", the text's change notifications by name.
class ChangeLog : public OVObserver
{
public:
    explicit ChangeLog(const void* text)
    {
        OVNotificationCenter* centre = OVNotificationCenter::Instance();
        centre->AddObserver(this, kUsageEventNotification, nullptr);
        for (const char* name :
             {kFontChangedNotification, kTextChangedNotification, kCheckMaxScrollNotification})
            centre->AddObserver(this, name, text);
    }
    ~ChangeLog() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        if (notification.GetName() == kUsageEventNotification)
            mEntries.push_back("usage:" + notification.GetArgument());
        else
            mEntries.push_back(notification.GetName());
    }
    std::vector<std::string> Usage() const
    {
        std::vector<std::string> names;
        for (const std::string& entry : mEntries)
            if (entry.rfind("usage:", 0) == 0)
                names.push_back(entry.substr(6));
        return names;
    }
    std::vector<std::string> mEntries;
};

// Keeps the limits of each number filter while its dialog runs (the filter
// is gone once the dialog returns).
class FilterKeepingDialogFactory : public OVFakeDialogFactory
{
public:
    using OVFakeDialogFactory::OVFakeDialogFactory;
    OVInputDialogResult RunInputDialog(const std::string& prompt, const std::string& title,
                                       const std::string& initialText, const std::string& okTitle,
                                       const Filter& filter, bool flag) override
    {
        const auto* range = dynamic_cast<const NumberRangeFilter*>(&filter);
        mLimits.push_back(range ? OVGenericRange<int>(range->GetMin(), range->GetMax())
                                : OVGenericRange<int>(-1, -1));
        return OVFakeDialogFactory::RunInputDialog(prompt, title, initialText, okTitle, filter,
                                                   flag);
    }
    std::vector<OVGenericRange<int>> mLimits;
};

// A text with an undo history; the history goes before the text, whose
// engine memory holds its records. The shipped string lists are read from
// the build tree's resources.
class CommandTest : public QuireTextTest
{
protected:
    static void SetUpTestSuite()
    {
        OMCBundle::SetMainBundlePath(std::string(ORVANE_BUILT_FONTS_DIR) + "/../resources");
        QuireTextTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        QuireTextTest::TearDownTestSuite();
        OMCBundle::SetMainBundlePath(std::string());
    }
    void TearDown() override
    {
        mUndo.Clear();
        mText.reset();
    }

    void Select(int start, int end) { mText->SetSelectionRange(OVRangeSpec(start, end), false); }
    const void* Sender() const { return static_cast<const OVTextInterface*>(mText.get()); }
    // The kind of the newest undo step, -1 for none.
    int TopUndoKind() const
    {
        const auto* step = dynamic_cast<const OVQuireUndo*>(mUndo.GetUndoTop());
        return step ? step->GetKind() : -1;
    }
    std::int32_t Styles(int start, int end) const
    {
        return mText->GetFontDesc(OVRangeSpec(start, end)).GetStyle();
    }
    void AddStyles(std::int32_t bits, int start, int end)
    {
        mText->SetFontDesc(OVFontDesc::MakeAddStyles(bits), OVRangeSpec(start, end), false, false);
    }

    OVUndoMgr mUndo;
    std::unique_ptr<OVQuireText> mText = std::make_unique<OVQuireText>(&mUndo, nullptr);
};
