#pragma once

#include "FileTestSupport.h"
#include "OMCBundle.h"
#include "OMGlossaAPIFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OVDirectoryFactory.h"
#include "OVGlossaAPIFactory.h"
#include "OVSpellCheckEngineImp.h"
#include "StSpellingSettings.h"
#include "StTestNotificationCenter.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The spelling tests on a real file system: a scratch bundle whose
// dictionaries folder the test fills, a scratch data home for the user
// dictionaries, the kit on Hunspell and MyThes, and settings in memory.
class SpellingDesktopTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        mOldDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME")
                           ? std::optional<QByteArray>(qgetenv("XDG_DATA_HOME"))
                           : std::nullopt;
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(mFolder / "data"));
        std::filesystem::create_directories(mDictionaries);
        OMCBundle::SetMainBundlePath(mFolder / "bundle");
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        OVGlossaAPIFactory::SetInstance(new OMGlossaAPIFactory);
    }
    void TearDown() override
    {
        OVSpellCheckEngineImp::DeleteInstance();
        OVGlossaAPIFactory::DeleteInstance();
        OVDirectoryFactory::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
        if (mOldDataHome)
            qputenv("XDG_DATA_HOME", *mOldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        DesktopFileTest::TearDown();
    }

    // The language folder, made when missing; ends in "/".
    std::string LanguageFolder(const std::string& language)
    {
        const std::string path = mDictionaries + "/" + language + "/";
        std::filesystem::create_directories(path);
        return path;
    }

    // A Hunspell dictionary of the words (in the file's encoding) in the
    // language folder.
    void WriteDictionary(const std::string& language, const std::string& name,
                         const std::string& encoding, const std::vector<std::string>& words)
    {
        const std::string folder = LanguageFolder(language);
        WriteWholeFile(folder + name + ".aff",
                       "SET " + encoding + "\nTRY esianrtolcdugmphbyfvkwz\n");
        std::string list = std::to_string(words.size()) + "\n";
        for (const std::string& word : words)
            list += word + "\n";
        WriteWholeFile(folder + name + ".dic", list);
    }

    // A MyThes thesaurus (UTF-8) in the folder: each entry is a word and
    // its meanings, each meaning "(pos)|word|word ...". The index is sorted,
    // as MyThes searches it.
    void WriteThesaurus(const std::string& folder, const std::string& name,
                        std::vector<std::pair<std::string, std::vector<std::string>>> entries)
    {
        std::sort(entries.begin(), entries.end());
        std::string data = "UTF-8\n";
        std::string index = "UTF-8\n" + std::to_string(entries.size()) + "\n";
        for (const auto& [word, meanings] : entries) {
            index += word + "|" + std::to_string(data.size()) + "\n";
            data += word + "|" + std::to_string(meanings.size()) + "\n";
            for (const std::string& meaning : meanings)
                data += meaning + "\n";
        }
        std::filesystem::create_directories(folder);
        WriteWholeFile(folder + "/" + name + ".idx", index);
        WriteWholeFile(folder + "/" + name + ".dat", data);
    }

    const std::string mDictionaries = mFolder / "bundle/Data/Spelling and Thesaurus";
    StTestNotificationCenter mCenter;
    StSpellingSettings mSettings;

private:
    std::optional<QByteArray> mOldDataHome;
};
