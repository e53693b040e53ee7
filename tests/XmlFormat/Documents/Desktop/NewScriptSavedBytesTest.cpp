#include "FileTestSupport.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A new script saved at once, as File > New then Save writes it, as XML and
// as the binary file: the bytes are those of the files kept in the fixtures,
// which a new script wrote before the new script was made cheaper. The
// header fields' serial numbers count across the process, so this runs in a
// process of its own and the kept files are those of its first scripts.
class NewScriptSavedBytesTest : public ScriptXMLTest
{
protected:
    static std::string Kept(const std::string& name)
    {
        return ReadWholeFile(
            (std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "new-script" / name).string());
    }

    std::string SaveBinary(OVSPDocument& document, const std::string& name)
    {
        // The binary file's stream opens only a file that exists.
        WriteWholeFile(mFolder / name, std::string());
        const OVFile file = FileAt(name);
        document.WriteToFile(file);
        return ReadWholeFile(file.GetPath());
    }
};

TEST_F(NewScriptSavedBytesTest, ANewScriptSavesTheBytesItAlwaysSaved)
{
    // Three scripts in turn: the first builds what later ones may take over.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("script " + std::to_string(i));
        OVSPDocument document(nullptr);
        const std::string number = std::to_string(i);
        EXPECT_EQ(Save(document, "New.ovx"), Kept("new-" + number + ".ovx"));
        EXPECT_EQ(SaveBinary(document, "New.ovr"), Kept("new-" + number + ".ovr"));
    }
}

} // namespace
