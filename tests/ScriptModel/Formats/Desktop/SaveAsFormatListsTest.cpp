/*
 * Checks which save-as formats the script and text export lists offer, in what order, and how a
 * lookup by description resolves. The tests register makers and PDF hooks through static calls,
 * then read the lists both through the free functions and through the documents, which have to
 * agree. The makers capture the fixture and hand it the names of the saves, so they are removed in
 * TearDown, while the fixture still exists. A failed lookup gives a null format, which can be
 * asked to save but leaves no trace.
 */
#include "SaveAsFormatLists.h"

#include "FormatTestSupport.h"
#include "OVExportFormatMakers.h"
#include "OVNullPlatformDocument.h"
#include "OVRTDocument.h"
#include "OVRTDocumentHandoffs.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSaveAsFormatImp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using Place = OVExportFormatMakers::Place;

namespace {

// Stands in for one of import and export's formats: known by its extension
// and description, it records the saves it is given.
class PlacedFormat : public OVSaveAsFormatImp
{
public:
    // The list of saves is borrowed, not owned, so it has to outlive the format; here it is the
    // fixture's mSaves.
    PlacedFormat(std::string extension, std::string description, std::vector<std::string>* saves)
        : mExtension(std::move(extension)), mDescription(std::move(description)), mSaves(saves)
    {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    // Records the file's name only: no file is written, and the document and the flag are ignored.
    // A test can thus tell a save that reached this format from one that did not.
    void Save(OVDocument*, const OVFileSpec& file, bool) override
    {
        mSaves->push_back(file.GetName());
    }

private:
    std::string mExtension;
    std::string mDescription;
    std::vector<std::string>* mSaves;
};

// Reduces a list to its descriptions in list order, so that one comparison checks both membership
// and order. Extensions would not do, since three of the installed formats share "txt".
std::vector<std::string> Descriptions(const std::vector<OVSaveAsFormat>& formats)
{
    std::vector<std::string> descriptions;
    for (const OVSaveAsFormat& format : formats)
        descriptions.push_back(format.GetDescription());
    return descriptions;
}

class SaveAsFormatListsTest : public FormatTest
{
protected:
    // Makers left behind would carry a dangling fixture pointer into the next test and add formats
    // to its lists, so all three registries are emptied before the base class tears down.
    void TearDown() override
    {
        OVExportFormatMakers::RemoveAll();
        OVSPDocumentHandoffs::RemoveAll();
        OVRTDocumentHandoffs::RemoveAll();
        FormatTest::TearDown();
    }

    void Install(Place place, const std::string& extension, const std::string& description)
    {
        // The maker runs later, when a list is built, so it holds its own copies of the two
        // strings; the references passed in may be gone by then. Each run makes a fresh
        // PlacedFormat.
        OVExportFormatMakers::Install(place, [this, extension, description] {
            return OVSaveAsFormat(new PlacedFormat(extension, description, &mSaves));
        });
    }

    // Every place, installed out of order, and the PDF format of both
    // documents.
    void InstallAll()
    {
        Install(Place::kTabDelimited, "txt", "Tab-Delimited");
        Install(Place::kHTML, "html", "HTML");
        Install(Place::kTemplate, "ovxt", "Template");
        Install(Place::kScriptBasedEditing, "sbe", "Script-Based Editing");
        Install(Place::kRichText, "rtf", "Rich Text");
        Install(Place::kTextOnlyWithLayout, "txt", "Text With Layout");
        Install(Place::kVersion5To7Template, "ovt", "5-7 Template");
        Install(Place::kFileConverter, "ocf", "Converter");
        Install(Place::kTextOnly, "txt", "Text Only");
        // One maker serves both documents. The script hook is called with its document and needs a
        // wrapper that drops the argument, while the text hook takes none and gets the maker
        // directly.
        auto pdf = [this] { return OVSaveAsFormat(new PlacedFormat("pdf", "PDF", &mSaves)); };
        OVSPDocumentHandoffs::InstallSaveAsPDF(
            [](OVSPDocument&, const std::string&) { return true; },
            [pdf](OVSPDocument&) { return pdf(); });
        OVRTDocumentHandoffs::InstallSaveAsPDF(
            [](OVRTDocument&, const std::string&) { return true; }, pdf);
    }

    std::vector<std::string> mSaves;
};

TEST_F(SaveAsFormatListsTest, WithNothingAboveTheListsHoldTheFormatsThatExist)
{
    // The document format needs no maker: it is in both lists while nothing is installed.
    EXPECT_THAT(Descriptions(GetScriptExportFormats(*mScript)), ElementsAre("Orvane 5-7 Document"));
    EXPECT_THAT(Descriptions(GetTextExportFormats()), ElementsAre("Orvane 5-7 Document"));
    EXPECT_EQ(GetScriptExportFormats(*mScript)[0].GetExtension(), "ovr");

    // The PDF format joins after the converter's place, before tab-delimited.
    Install(Place::kTabDelimited, "txt", "Tab-Delimited");
    // Only the script document's hook is set here, so "PDF" must show up in the script list and
    // stay out of the text list.
    OVSPDocumentHandoffs::InstallSaveAsPDF(
        [](OVSPDocument&, const std::string&) { return true; },
        [this](OVSPDocument&) { return OVSaveAsFormat(new PlacedFormat("pdf", "PDF", &mSaves)); });
    EXPECT_THAT(Descriptions(GetScriptExportFormats(*mScript)),
                ElementsAre("Orvane 5-7 Document", "PDF", "Tab-Delimited"));
    EXPECT_THAT(Descriptions(GetTextExportFormats()),
                ElementsAre("Orvane 5-7 Document", "Tab-Delimited"));
}

TEST_F(SaveAsFormatListsTest, EveryFormatTakesItsPlaceInEachList)
{
    InstallAll();
    // The script list has eleven entries and the text list nine: the converter and script-based
    // editing are offered for scripts only, though their makers are installed for both calls.
    EXPECT_THAT(Descriptions(GetScriptExportFormats(*mScript)),
                ElementsAre("Template", "Orvane 5-7 Document", "5-7 Template", "Rich Text",
                            "Text Only", "Text With Layout", "HTML", "Converter",
                            "Script-Based Editing", "PDF", "Tab-Delimited"));
    EXPECT_THAT(Descriptions(GetTextExportFormats()),
                ElementsAre("Template", "Orvane 5-7 Document", "5-7 Template", "Rich Text",
                            "Text Only", "Text With Layout", "HTML", "PDF", "Tab-Delimited"));

    // Each call builds new format objects.
    EXPECT_NE(&GetTextExportFormats()[1].GetImp(), &GetTextExportFormats()[1].GetImp());
}

TEST_F(SaveAsFormatListsTest, TheDocumentsHandOutTheirLists)
{
    InstallAll();
    // Descriptions are compared because the two calls build separate objects.
    EXPECT_EQ(Descriptions(mScript->GetExportFormats()),
              Descriptions(GetScriptExportFormats(*mScript)));
    EXPECT_TRUE(mScript->HasExportFormats());

    // The platform document is made first because the text document's constructor takes it;
    // SetDocument then ties the two together. The unique_ptr destroys the platform document when
    // the test ends.
    OVNullPlatformDocument* platform = new OVNullPlatformDocument;
    std::unique_ptr<OVNullPlatformDocument> owner(platform);
    auto* text = new OVRTDocument(platform);
    platform->SetDocument(text);
    EXPECT_EQ(Descriptions(text->GetExportFormats()), Descriptions(GetTextExportFormats()));
    EXPECT_EQ(text->FindExportFormat("Rich Text").GetExtension(), "rtf");
    // The converter's maker is installed, but the text list leaves its place out, so the lookup
    // fails.
    EXPECT_TRUE(IsNullFormat(text->FindExportFormat("Converter")));
    EXPECT_EQ(text->GetFormatByName("Orvane 5-7 Document").GetExtension(), "ovr");
}

TEST_F(SaveAsFormatListsTest, LookupByDescriptionIsExact)
{
    InstallAll();
    // A second format of one description: the first in the list is found.
    Install(Place::kHTML, "htm", "Rich Text");
    struct Case
    {
        const char* mDescription;
        const char* mScriptExtension; // "" for the null format
        const char* mTextExtension;
    };
    // The misses differ from a real description by case, a trailing space, a cut-off end or being
    // empty. "Rich Text" must give "rtf" and not the "htm" installed last, because the rich text
    // place comes before the HTML place in the list.
    const Case cases[] = {
        {"Orvane 5-7 Document", "ovr", "ovr"},
        {"orvane 5-7 document", "", ""},
        {"ORVANE 5-7 DOCUMENT", "", ""},
        {"Orvane 5-7 Document ", "", ""},
        {"Orvane 5-7", "", ""},
        {"", "", ""},
        {"Rich Text", "rtf", "rtf"},
        {"Converter", "ocf", ""},
        {"Script-Based Editing", "sbe", ""},
        {"PDF", "pdf", "pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDescription);
        const OVSaveAsFormat script = FindScriptExportFormat(*mScript, c.mDescription);
        EXPECT_EQ(script.GetExtension(), c.mScriptExtension);
        // Ties the two signs of a miss together: an empty extension is expected exactly when the
        // format is the null one, so a real format without an extension would fail here.
        EXPECT_EQ(IsNullFormat(script), *c.mScriptExtension == '\0');
        EXPECT_EQ(mScript->FindExportFormat(c.mDescription).GetExtension(), c.mScriptExtension);
        const OVSaveAsFormat text = FindTextExportFormat(c.mDescription);
        EXPECT_EQ(text.GetExtension(), c.mTextExtension);
        EXPECT_EQ(IsNullFormat(text), *c.mTextExtension == '\0');
    }
    EXPECT_EQ(mScript->GetFormatByName("Orvane 5-7 Document").GetExtension(), "ovr");
}

TEST_F(SaveAsFormatListsTest, TheNullFormatOfAFailedLookupWritesNothing)
{
    InstallAll();
    // Both descriptions are wrong in case only, so each lookup gives the null format, and saving
    // through it must do nothing instead of failing.
    FindScriptExportFormat(*mScript, "rich text").Save(&*mScript, Spec(Path("a.rtf")), false);
    FindTextExportFormat("orvane 5-7 document").Save(&*mScript, Spec(Path("a.ovr")), false);
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(mSaves.empty());

    // The same call with the exact description does reach PlacedFormat, which shows that the empty
    // mSaves above came from the failed lookup.
    FindScriptExportFormat(*mScript, "Rich Text").Save(&*mScript, Spec(Path("a.rtf")), false);
    EXPECT_THAT(mSaves, ElementsAre("a.rtf"));
}

} // namespace
