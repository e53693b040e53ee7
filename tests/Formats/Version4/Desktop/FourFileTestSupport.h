/*
 * Provides a test fixture that opens version-4 bytes through a script document's own read and
 * counts the beeps raised meanwhile. The constructor installs a beep counter and the file reader
 * globally, and the destructor removes both, so the static helper that opens bytes relies on a
 * live fixture.
 */
#pragma once

// Version-4 files opened as the program opens them: the reader installed
// into the script document's hand-offs, the bytes read by a new script's
// binary read, the alert counted.

#include "FourFileBuilder.h"
#include "FourFileReaderInstall.h"
#include "HeaderFields.h"
#include "O4Element.h"
#include "O4HeaderText.h"
#include "O4MoreContinued.h"
#include "O4PageLayout.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVParagraphDesc.h"
#include "OVUserLiason.h"
#include "ScriptXMLTestSupport.h"

#include <functional>
#include <memory>
#include <string>

// Holds references to the fixture's members, so a callback assigned after construction is still
// seen, and the fixture must outlive this object.
class FourFileBeeps : public OVUserLiason
{
public:
    FourFileBeeps(int& count, std::function<void()>& onBeep) : mCount(count), mOnBeep(onBeep) {}
    void Beep(int) override
    {
        // Counting comes first, so the callback sees the new total. The check matters because
        // calling an empty std::function throws.
        ++mCount;
        if (mOnBeep)
            mOnBeep();
    }

private:
    int& mCount;
    std::function<void()>& mOnBeep;
};

class FourFileTest : public ScriptXMLTest
{
protected:
    FourFileTest()
    {
        OVUserLiason::SetInstance(new FourFileBeeps(mBeeps, mOnBeep));
        InstallFourFileReader();
    }
    ~FourFileTest() override
    {
        // Teardown runs in reverse order of setup, and before the members that the beep counter
        // refers to are destroyed.
        RemoveFourFileReader();
        OVUserLiason::DeleteInstance();
    }

    // A new script with the bytes read into it.
    static std::unique_ptr<OVSPDocument> Opened(const std::string& bytes)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVMemObject memory(0, 1024);
        memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // Rewinds after the write so that reading starts at the first byte.
        memory.SetPosition(0);
        OVIDataStream stream(memory);
        document->Read(stream);
        return document;
    }

    using StandardFile = StandardFourFile;
    static void BuildStandardFile(FourFileBuilder& builder, StandardFile& file)
    {
        BuildStandardFourFile(builder, file);
    }
    static std::unique_ptr<O4Element> ElementRecord(FourFileBuilder& builder, int type,
                                                    const std::string& name,
                                                    const std::string& returnKey)
    {
        return FourFileElementRecord(builder, type, name, returnKey);
    }

    // GoogleTest builds a new fixture for each test, so the count starts from zero every time.
    int mBeeps = 0;
    std::function<void()> mOnBeep;
};
