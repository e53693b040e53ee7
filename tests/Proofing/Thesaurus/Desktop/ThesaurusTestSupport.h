#pragma once

// Shared by the thesaurus tests: a real script window on the real engine,
// a spelling engine whose thesaurus answers what the test sets, settings in
// memory, and the front text being the window's script pane.

#include "GoToTestSupport.h"
#include "OMPreferencesFactory.h"
#include "OMPrefsDataStore.h"
#include "OMThesaurusDialogController.h"
#include "OVDisplayMgr.h"
#include "OVFakeSpelling.h"
#include "OVFontDesc.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVUsageEvent.h"
#include "StSpellingSettings.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A thesaurus of meanings by word; it records the words asked.
class ThesaurusFakeEngine : public OVFakeSpellCheckEngine
{
public:
    std::deque<OVThesaurusMeaning> LookUpMeanings(const std::string& word) override
    {
        mLookedUp.push_back(word);
        const auto found = mMeanings.find(word);
        return found == mMeanings.end() ? std::deque<OVThesaurusMeaning>() : found->second;
    }
    std::set<std::string> LookUpWords(const std::string& word) override
    {
        const auto found = mCloseWords.find(word);
        return found == mCloseWords.end() ? std::set<std::string>() : found->second;
    }

    std::map<std::string, std::deque<OVThesaurusMeaning>> mMeanings;
    std::map<std::string, std::set<std::string>> mCloseWords;
    std::vector<std::string> mLookedUp;
};

// The front text display is the one the test names, or none.
class ThesaurusDisplayMgr : public OVDisplayMgr
{
public:
    explicit ThesaurusDisplayMgr(OVTextDisplay* display) : mDisplay(display) {}
    OVDisplayPane* GetFrontDisplayPane() override { return mDisplay; }
    OVTextDisplay* GetFrontTextPane() override { return mDisplay; }
    OVQuireDocument* GetFrontDocument() override { return nullptr; }
    OVSplitView* GetFrontSplitView() override { return nullptr; }
    bool IsFrontScriptWindow() override { return mDisplay != nullptr; }

    OVTextDisplay* mDisplay;
};

// The usage events posted while it lives.
class ThesaurusUsageRecorder : public OVObserver
{
public:
    ThesaurusUsageRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~ThesaurusUsageRecorder() override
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

// A meaning from its fields and its five lists in the record's order.
inline OVThesaurusMeaning ThesaurusMeaningOf(const std::string& partOfSpeech,
                                             const std::string& inflection,
                                             const std::string& definition,
                                             std::array<std::set<std::string>, 5> lists)
{
    OVThesaurusMeaning meaning;
    meaning.mPartOfSpeech = partOfSpeech;
    meaning.mInflection = inflection;
    meaning.mDefinition = definition;
    meaning.mWordLists = std::move(lists);
    return meaning;
}

class ThesaurusWindowTest : public GoToScriptWindowTest
{
protected:
    void SetUp() override
    {
        GoToScriptWindowTest::SetUp();
        mSettings = std::make_unique<StSpellingSettings>();
        mEngine = new ThesaurusFakeEngine;
        mEngine->mThesaurusLanguages = {"English", "Deutsch"};
        OVSpellCheckEngineImp::SetInstance(mEngine);
        OVDisplayMgr::SetInstance(new ThesaurusDisplayMgr(&Display()));
    }
    void TearDown() override
    {
        OMThesaurusDialogController::DestroySharedInstance();
        OVDisplayMgr::DeleteInstance();
        OVSpellCheckEngineImp::DeleteInstance();
        mSettings.reset();
        OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
        GoToScriptWindowTest::TearDown();
    }

    // The bytes of the text.
    static std::string AllOf(const OVQuireText& text)
    {
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    }

    // No front text from now on.
    static void DropFrontText()
    {
        static_cast<ThesaurusDisplayMgr*>(OVDisplayMgr::Instance())->mDisplay = nullptr;
    }

    std::unique_ptr<StSpellingSettings> mSettings;
    ThesaurusFakeEngine* mEngine = nullptr;
};
