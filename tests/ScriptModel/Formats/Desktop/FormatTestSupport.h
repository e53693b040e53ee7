#pragma once

// Shared by the format tests: a script document on a headless platform half
// over the real engine and font, written into real files in a temporary
// folder and opened again from them.

#include "FileTestSupport.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVNullPlatformDocument.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVSplitViewStateHolder.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

// A platform half that keeps a pane layout, so that writing the document
// asks it for one half-way through the image; asked to, it throws there.
class FormatTestPlatform : public OVNullPlatformDocument, public OVSplitViewStateHolder
{
public:
    OVSplitViewState GetSplitViewState() override
    {
        if (mFailWriting)
            throw std::runtime_error("the window went away");
        return OVSplitViewState();
    }
    void ApplySplitViewState(const OVSplitViewState&) override {}

    bool mFailWriting = false;
};

// A script document over that platform half, which owns it.
struct FormatTestScript
{
    FormatTestScript() : mPlatform(std::make_unique<FormatTestPlatform>())
    {
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }
    OVSPDocument* operator->() const { return mDocument; }
    OVSPDocument& operator*() const { return *mDocument; }
    OVScript& Script() const { return *mDocument->GetScript(); }
    OVSPText& Text() const { return *mDocument->GetSPText(); }

    std::unique_ptr<FormatTestPlatform> mPlatform;
    OVSPDocument* mDocument;
};

class FormatTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        AddStandardElements(mScript.Script());
        SetParagraphs(mScript.Script(), {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                                         {OVElement::kActionType, "Anna pours the coffee."},
                                         {OVElement::kCharacterType, "ANNA"},
                                         {OVElement::kDialogueType, "One more cup."}});
    }

    std::string Path(const std::string& name) const { return mFolder / name; }
    static OVFileSpec Spec(const std::string& path) { return OVFileSpec(path); }

    // The names in the folder, hidden ones too.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder.GetPath()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The file read into a new script document, which the caller keeps.
    static std::unique_ptr<FormatTestScript> Reopen(const std::string& path)
    {
        auto read = std::make_unique<FormatTestScript>();
        (*read)->ReadFromFile(OVFile(OVFileSpec(path)));
        return read;
    }

    StTemporaryFolder mFolder;
    StFakeDialogFactory mDialogs;
    FormatTestScript mScript;
};
