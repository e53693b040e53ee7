#include "FaultTableSupport.h"
#include "OMDocumentFactory.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OVMemObject.h"
#include "ProgramDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <string>

class NoLostWordExportTest : public ProgramDocumentTest
{
};

// A document exported into memory, as the host asks for a type it does not
// write itself, with each file call failed in turn: the buffer gets the
// whole export or nothing, and the answer says which.
TEST_F(NoLostWordExportTest, AnExportUnderEveryFaultGivesTheWholeFileOrNothing)
{
    OMNSDocument* host = OpenFile("Script.ovx", ScriptXML(false));
    ASSERT_NE(host, nullptr);
    OMDocument& document = *host->GetOMDocument();
    ASSERT_NE(mFactory, nullptr);
    OMDocumentFactory& factory = *mFactory;
    const auto exported = [&](std::string& bytes) {
        OVMemObject buffer(1024, 1024);
        const bool written =
            factory.WriteForType(document, kLegacyDocumentType, "Script.ovr", buffer);
        bytes.assign(buffer.GetData(), static_cast<std::size_t>(buffer.GetLength()));
        return written;
    };
    std::string whole;
    ASSERT_TRUE(exported(whole));
    ASSERT_FALSE(whole.empty());
    WalkFaultPoints(
        "export read back",
        [&] {
            std::string bytes;
            const bool written = exported(bytes);
            EXPECT_EQ(bytes, written ? whole : std::string());
            return written;
        },
        [](bool, std::uint64_t, int) {});
}
