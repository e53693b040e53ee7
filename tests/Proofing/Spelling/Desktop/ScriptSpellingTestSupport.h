#pragma once

#include "FileTestSupport.h"
#include "OMGlossaAPIFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPreferencesFactory.h"
#include "OMPrefsDataStore.h"
#include "OVDirectoryFactory.h"
#include "OVGlossaAPIFactory.h"
#include "OVGlossaSpellCheckEngine.h"
#include "OVIgnoreUncapInParentheticals.h"
#include "OVQuireTextSpellMgr.h"
#include "OVScript.h"
#include "OVSpellCheckEngineImp.h"
#include "ScriptTestSupport.h"
#include "StSpellingSettings.h"

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The platform's folders, but with the dictionaries in a folder of the
// test's own.
class ScratchSpellingDirectoryFactory : public OMOrvaneDirectoryFactory
{
public:
    explicit ScratchSpellingDirectoryFactory(std::string folder) : mFolder(std::move(folder)) {}

protected:
    OVDirectorySpecImp* NewSpellingDirectorySpec() override
    {
        return NewDirectorySpecForPath(mFolder);
    }

private:
    std::string mFolder;
};

// A script on the real engine, checked by the real spelling engine over the
// system's Debian en_US Hunspell dictionary (linked into a scratch
// dictionaries folder), with settings in memory and a scratch data home for
// the user dictionary. Each test gets a fresh engine, so the ignored-word
// cache starts empty. Skipped when the dictionary is not installed.
class ScriptSpellingTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        const std::string files[] = {"/usr/share/hunspell/en_US.aff",
                                     "/usr/share/hunspell/en_US.dic"};
        for (const std::string& file : files)
            if (!std::filesystem::exists(file))
                GTEST_SKIP() << "The Debian en_US dictionary is not installed: " << file;
        const std::string language = mFolder / "Spelling and Thesaurus/English";
        std::filesystem::create_directories(language);
        for (const std::string& file : files) {
            const std::filesystem::path source(file);
            std::filesystem::create_symlink(source, language + "/" + source.filename().string());
        }
        mOldDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME")
                           ? std::optional<QByteArray>(qgetenv("XDG_DATA_HOME"))
                           : std::nullopt;
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(mFolder / "data"));
        mSettings = std::make_unique<StSpellingSettings>();
        mSettings->mPreferences->mStrings["Spelling Language"] = "English";
        OVDirectoryFactory::SetInstance(
            new ScratchSpellingDirectoryFactory(mFolder / "Spelling and Thesaurus"));
        OVGlossaAPIFactory::SetInstance(new OMGlossaAPIFactory);
        OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
        ASSERT_NE(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), nullptr);
        ASSERT_TRUE(OVSpellCheckEngineImp::Instance()->IsSpellingAvailable());

        mScript = std::make_unique<OVScript>();
        AddStandardElements(*mScript);
    }
    void TearDown() override
    {
        mManager.reset();
        mScript.reset();
        // The engine writes its options on the way out, into the settings
        // still installed.
        OVSpellCheckEngineImp::DeleteInstance();
        if (!mSettings)
            return;
        // The platform's own again, as the suite installed them.
        mSettings.reset();
        OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        if (mOldDataHome)
            qputenv("XDG_DATA_HOME", *mOldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    OVSPText& Text() { return *mScript->GetText(); }

    // The script's manager, as the script view makes it: with the
    // parenthetical policy.
    std::shared_ptr<OVQuireTextSpellMgr> Manager()
    {
        if (!mManager)
            mManager = std::make_shared<OVQuireTextSpellMgr>(
                &Text(), new OVIgnoreUncapInParentheticals(&Text()));
        return mManager;
    }

    // Every problem the manager finds in the whole text, in the background
    // context, as the idle checker walks it.
    std::vector<OVSpellingError> Problems()
    {
        std::vector<OVSpellingError> found;
        OVQuireTextSpellMgr& manager = *Manager();
        manager.ResetContext(OVSpellCheck::kBackgroundContext);
        const int end = Text().GetTextLength();
        int position = 0;
        while (position < end) {
            const OVSpellingError error =
                manager.FindNextError(OVRangeSpec(position, end), OVSpellCheck::kBackgroundContext);
            if (error.mKind == OVSpellingError::kNoError || error.mRange.mEnd <= position)
                break;
            found.push_back(error);
            position = error.mRange.mEnd;
        }
        return found;
    }

    // The text of each problem.
    std::vector<std::string> ProblemWords()
    {
        std::vector<std::string> words;
        for (const OVSpellingError& error : Problems())
            words.push_back(Text().GetText(OVRangeSpec(error.mRange), false, false));
        return words;
    }

    StTemporaryFolder mFolder;
    std::unique_ptr<StSpellingSettings> mSettings;
    std::unique_ptr<OVScript> mScript;
    std::shared_ptr<OVQuireTextSpellMgr> mManager;

private:
    std::optional<QByteArray> mOldDataHome;
};
