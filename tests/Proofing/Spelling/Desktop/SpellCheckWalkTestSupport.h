/*
 * Sets up a script window with a working spell checker whose files, preferences and user
 * dictionary are kept apart from the user's own. The fixture points the data home and the spelling
 * folder at a scratch folder, loads the engine from there and makes the window's pane the front
 * text, then undoes this in TearDown. Its helpers build a text, start a walk at a selection, step
 * through the problems and read back the text and the questions asked. A display manager and an
 * observer complete the set: one decides what counts as the front text, the other records usage
 * events.
 */
#pragma once

#include "GoToTestSupport.h"
#include "OMGlossaAPIFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPreferencesFactory.h"
#include "OMPrefsDataStore.h"
#include "OVContextMenuItem.h"
#include "OVDialogFactory.h"
#include "OVDirectoryFactory.h"
#include "OVDisplayMgr.h"
#include "OVElement.h"
#include "OVGlossaAPIFactory.h"
#include "OVGlossaSpellCheckEngine.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVSpellCheckDialog.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellCheckedTextPane.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "OVUserDictionary.h"
#include "StSpellingSettings.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A display manager whose front text display is the test window's pane.
class SpellWalkDisplayMgr : public OVDisplayMgr
{
public:
    explicit SpellWalkDisplayMgr(OVTextDisplay* display) : mDisplay(display) {}
    OVDisplayPane* GetFrontDisplayPane() override { return nullptr; }
    OVTextDisplay* GetFrontTextPane() override { return mDisplay; }
    OVQuireDocument* GetFrontDocument() override { return nullptr; }
    OVSplitView* GetFrontSplitView() override { return nullptr; }
    // Follows mDisplay, so clearing that one pointer takes away the front text and the front
    // script window together.
    bool IsFrontScriptWindow() override { return mDisplay != nullptr; }

    // Public so that a test can set it to null and play the case of no open script.
    OVTextDisplay* mDisplay;
};

// The usage events posted.
class SpellWalkUsageRecorder : public OVObserver
{
public:
    SpellWalkUsageRecorder()
    {
        // Recording starts with construction, so a test makes the recorder before the action whose
        // events it expects.
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~SpellWalkUsageRecorder() override
    {
        // FindInstance may return null, and then there is no centre left to sign off from.
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        mEvents.push_back(notification.GetArgument());
    }
    // The names in the order they were posted, such as "Learn Word" followed by "Ignore All".
    std::vector<std::string> mEvents;
};

// The spelling walk over a real script window's text, checked by the real
// engine over the shipped en_US dictionary (linked into a scratch folder),
// with a user dictionary in a scratch data home and the questions answered
// by the fake dialog factory.
class SpellCheckWalkTest : public GoToScriptWindowTest
{
protected:
    void SetUp() override
    {
        GoToScriptWindowTest::SetUp();
        const std::filesystem::path shipped =
            std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) / "Data/Spelling and Thesaurus";
        const std::filesystem::path language = mSpellFolder / "Spelling and Thesaurus/English";
        // The folder has to exist before the links can be made in it.
        std::filesystem::create_directories(language);
        for (const char* file : {"en_US.aff", "en_US.dic"})
            std::filesystem::create_symlink(shipped / "English" / file, language / file);
        // An unset variable and one set to an empty value are told apart, so that TearDown can
        // restore either state exactly.
        mOldDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME")
                           ? std::optional<QByteArray>(qgetenv("XDG_DATA_HOME"))
                           : std::nullopt;
        // Has to come before the engine loads its dictionaries, or the user dictionary would be
        // looked for in the real data home.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(mSpellFolder / "data"));
        mSettings = std::make_unique<StSpellingSettings>();
        // The language is named after its folder, the "English" directory made above.
        mSettings->mPreferences->mStrings["Spelling Language"] = "English";
        OVDirectoryFactory::SetInstance(new SpellWalkDirectoryFactory(
            (std::filesystem::path(mSpellFolder / "Spelling and Thesaurus")).string()));
        OVGlossaAPIFactory::SetInstance(new OMGlossaAPIFactory);
        // The directory and Glossa factories are in place by now; the load that follows depends on
        // them to find and open the word lists.
        OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
        ASSERT_NE(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), nullptr);
        ASSERT_TRUE(OVSpellCheckEngineImp::Instance()->IsSpellingAvailable());
        // The pane belongs to the window made by the base SetUp.
        OVDisplayMgr::SetInstance(new SpellWalkDisplayMgr(&Display()));
    }
    void TearDown() override
    {
        // The walk goes first, while the display manager and the engine it works with still exist.
        mWalk.reset();
        OVDisplayMgr::DeleteInstance();
        OVSpellCheckEngineImp::DeleteInstance();
        // Null when SetUp broke off before it changed the environment or the factories, and then
        // there is nothing to put back.
        if (mSettings) {
            mSettings.reset();
            // The application's own factories come back, so that later tests in the same process
            // do not run on the scratch settings and folders.
            OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
            OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
            OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
            if (mOldDataHome)
                qputenv("XDG_DATA_HOME", *mOldDataHome);
            else
                qunsetenv("XDG_DATA_HOME");
        }
        // The base comes last, because the window it takes down holds the pane used above.
        GoToScriptWindowTest::TearDown();
    }

    class SpellWalkDirectoryFactory : public OMOrvaneDirectoryFactory
    {
    public:
        explicit SpellWalkDirectoryFactory(std::string folder) : mFolder(std::move(folder)) {}

    protected:
        // Redirects the spelling folder alone; other folders still come from the base class.
        OVDirectorySpecImp* NewSpellingDirectorySpec() override
        {
            return NewDirectorySpecForPath(mFolder);
        }

    private:
        std::string mFolder;
    };

    // One Action holding the text, the caret or selection given, and a new
    // walk from there.
    OVSpellCheckDialog& Walk(const std::string& text, int start, int end)
    {
        Build({{OVElement::kActionType, text}});
        // The selection must stand before StartWalk, since the walk takes its start and range from
        // it.
        Select(start, end);
        // This destroys the dialog of an earlier call, so a reference returned by that call is no
        // longer valid.
        mWalk = std::make_unique<OVSpellCheckDialog>();
        mWalk->StartWalk();
        return *mWalk;
    }
    // The walk's next problem, selected as the window shows it.
    OVSpellingError Next()
    {
        const OVSpellingError problem = mWalk->FindNextProblem();
        // Replace, ReplaceAll and DeleteSelection work on the selection, so a problem that was
        // found but not shown could not be answered.
        if (problem.mKind != OVSpellingError::kNoError)
            mWalk->ShowProblem(problem.mRange);
        return problem;
    }
    // The words the walk stops at, each ignored once, until it finishes.
    std::vector<std::string> WalkToEnd()
    {
        std::vector<std::string> words;
        // The limit keeps a walk that does not end from hanging the test; the words gathered then
        // fail the comparison.
        for (int step = 0; step < 20; ++step) {
            const OVSpellingError problem = Next();
            if (problem.mKind == OVSpellingError::kNoError)
                break;
            words.push_back(Text().GetText(OVRangeSpec(problem.mRange), false, false));
            mWalk->Ignore();
        }
        return words;
    }
    std::string FirstParagraph() const
    {
        // Leaves out the paragraph mark, unlike AllText, so the result can be compared with the
        // text given to Build.
        return Text().GetText(OVRangeSpec(Paragraph(0, false)), false, false);
    }
    std::string AllText() const
    {
        return Text().GetText(OVRangeSpec(0, Text().GetTextLength()), false, false);
    }
    // The texts of the questions asked so far.
    std::vector<std::string> Asked()
    {
        std::vector<std::string> texts;
        for (const OVFakeMessageBox& box : mDialogs.Factory().mMessageBoxes)
            texts.push_back(box.mMessage);
        return texts;
    }

    StTemporaryFolder mSpellFolder;
    std::unique_ptr<StSpellingSettings> mSettings;
    std::unique_ptr<OVSpellCheckDialog> mWalk;
    // Empty when XDG_DATA_HOME was not set before the test.
    std::optional<QByteArray> mOldDataHome;
};
