/*
 * Checks what an element calls itself in four places: its display name, its style name, the label
 * of its type and the type name it writes. Expected texts are fetched by index from the same
 * string list the elements use, with some literals beside them to tie the list down. The names and
 * the type labels go through separate tables, so an element's name and its stored type name can
 * differ. To see that stored name, the tests write an element to memory and read the record back
 * field by field.
 */
#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OVAdditionalStrings.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVElementType.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVStringResourceMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The texts an element shows, exports and stores, from the shipped
// "Additional Strings" list.

namespace {

class OVElementTextsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Before the program's string manager is first asked, so that it
        // reads the shipped lists.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OMCorePlatform::Install();
    }
    static void TearDownTestSuite()
    {
        OMCorePlatform::Remove();
        OMCBundle::SetMainBundlePath(std::string());
    }

    // Sets the name and nothing else. The type name stays unset, which the case on written type
    // names relies on.
    static OVElement Named(const std::string& name)
    {
        OVElement element;
        element.SetName(name);
        return element;
    }

    static std::string Additional(int index)
    {
        return GetResourceString(OVStringResourceID("Additional Strings", index));
    }

    // The type name an element writes, its last field.
    static std::string StoredTypeName(OVElement& element)
    {
        OVMemObject memory(0, 512);
        {
            OVOStream writer(memory);
            element.Write(writer);
        }
        memory.SetPosition(0);
        OVIStream reader(memory);
        // Takes the font and paragraph specs, which have to be read to get past them but are not
        // looked at.
        OVElement fields;
        std::string text;
        reader.ReadStdString(text);
        reader.ReadObject(fields.GetFontSpec());
        reader.ReadObject(fields.GetParagraphSpec());
        // The name and both specs are followed by four strings, each overwriting the one before,
        // so the type name is what remains. A field added to the record later would fail the check
        // for the end below.
        for (int i = 0; i < 4; ++i)
            reader.ReadStdString(text);
        EXPECT_TRUE(reader.IsAtEnd());
        return text;
    }
};

TEST_F(OVElementTextsTest, TheShippedListIsRead)
{
    // Elsewhere both sides of a comparison may come from this list and would agree even if it had
    // not been read. These literals rule that out.
    ASSERT_EQ(Additional(22), "General");
    ASSERT_EQ(Additional(33), "SCENE HEADING");
}

TEST_F(OVElementTextsTest, DisplayNamesOfTheFirstSevenStandardNamesComeFromTheList)
{
    const std::pair<const char*, int> standard[] = {
        {"General", 22},       {"Scene Heading", 23}, {"Action", 24},     {"Character", 25},
        {"Parenthetical", 26}, {"Dialogue", 27},      {"Transition", 28},
    };
    for (const auto& [name, index] : standard) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Named(name).GetDisplayName(), Additional(index));
        EXPECT_EQ(Named(name).GetDisplayName(), name);
    }
    // Names outside the seven are shown as they stand. The match minds the case of letters, so
    // "general" does not turn into "General".
    for (const char* name : {"Shot", "Act", "Cast List", "Montage", "general", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Named(name).GetDisplayName(), name);
    }
    OVElementList list;
    list.GetElements() = {Named("Montage"), Named("Dialogue")};
    // The result points at the list's own second element and not at a copy, so it lasts no longer
    // than that element does.
    EXPECT_EQ(list.FindByDisplayName(Additional(27)), &list.GetElements()[1]);
}

TEST_F(OVElementTextsTest, StyleNamesAreTheTagsOrTheNameInCapitals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Scene Heading", "SCENE HEADING"},
        {"Action", "ACTION"},
        {"Character", "CHARACTER"},
        {"Parenthetical", "PARENTHETICAL"},
        {"Dialogue", "DIALOGUE"},
        {"Transition", "TRANSITION"},
        {"Shot", "SHOT"},
        {"Montage", "MONTAGE"},
        {"General", "GENERAL"},
        {"Cast List", "CAST LIST"},
        {"Caf\x8E scene", "CAF\x83 SCENE"},
    };
    // Capitals go beyond plain ASCII: in the last pair the byte 8E has to become 83, which a
    // conversion of a to z alone would leave as it was.
    for (const auto& [name, style] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Named(name).GetStyleName(), style);
    }
    EXPECT_EQ(Named("Scene Heading").GetStyleName(), Additional(33));
    EXPECT_EQ(Named("Transition").GetStyleName(), Additional(38));
}

TEST_F(OVElementTextsTest, TypeLabelsAreTheirOwnTable)
{
    // Pairs a type code with the index of its label. Several codes share one label: 1, 3, 9, 10
    // and 12 all give index 24, so a label does not lead back to a single code.
    const std::pair<int, int> cases[] = {
        {0, 22},  {2, 22},  {8, 23}, {3, 24}, {1, 24}, {9, 24},
        {10, 24}, {12, 24}, {4, 25}, {7, 26}, {6, 27}, {5, 28},
    };
    for (const auto& [code, index] : cases) {
        SCOPED_TRACE(code);
        const OVElement::OVElementType* type = OVElement::OVElementType::GetShared(code);
        EXPECT_EQ(type->GetTypeCode(), code);
        EXPECT_EQ(type->GetDisplayName(), Additional(index));
    }
    EXPECT_EQ(OVElement::OVElementType::GetShared(3)->GetDisplayName(), "Action");
    // 11 is the code left out of the table above. Asking for it gives the type with code 0, so the
    // code that comes back need not be the one asked for.
    EXPECT_EQ(OVElement::OVElementType::GetShared(11)->GetTypeCode(), 0);
}

TEST_F(OVElementTextsTest, AnUnsetTypeNameIsWrittenAsTheTypeLabel)
{
    OVElement shot = Named("Shot");
    // The label follows the element's type and not its name, so the element named Character stores
    // "Transition". The stored text must not be taken for the name.
    EXPECT_EQ(StoredTypeName(shot), "Action");
    OVElement character = Named("Character");
    EXPECT_EQ(StoredTypeName(character), "Transition");

    // A stored "dummy" is the placeholder; any other stored name stays.
    const std::pair<const char*, const char*> cases[] = {
        {"dummy", "Parenthetical"},
        {"", "Parenthetical"},
        {"Dummy", "Dummy"},
        {"Speech", "Speech"},
    };
    for (const auto& [stored, written] : cases) {
        SCOPED_TRACE(stored);
        OVMemObject memory(0, 512);
        {
            OVOStream writer(memory);
            OVElement dialogue = Named("Dialogue");
            // Lays the record out by hand in the order StoredTypeName reads it, so that any text
            // can stand in the last field: name, two specs, three empty strings, then the type
            // name under test.
            OVNameObject(dialogue.GetName()).Write(writer);
            writer.WriteObject(dialogue.GetFontSpec());
            writer.WriteObject(dialogue.GetParagraphSpec());
            for (int i = 0; i < 3; ++i)
                writer.WriteStdString("");
            writer.WriteStdString(stored);
        }
        OVElement read;
        {
            OVIStream reader(memory);
            read.Read(reader);
        }
        // Reading and writing again shows what was kept. "dummy" and an empty name both count as
        // unset and give way to the type's label, while "Dummy", with its capital, is a name like
        // any other and stays.
        EXPECT_EQ(StoredTypeName(read), written);
    }
}

} // namespace
