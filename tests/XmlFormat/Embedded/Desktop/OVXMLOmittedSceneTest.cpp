/*
 * Checks that omitted scenes keep their paragraphs, elements and closing mark when written to XML
 * and read into another script. InsertScene puts a scene into mText, SavedScene turns it into
 * bytes, and OtherSceneAt opens what the reader inserted into mOtherText. The text of a scene ends
 * with a paragraph mark that the file does not show as a paragraph of its own, so many expected
 * dumps have one line more than the file has paragraphs. The remaining tests cover scenes with no
 * characters and elements with no paragraphs.
 */
#include "OVXMLOmittedSceneReader.h"
#include "OVXMLOmittedSceneWriter.h"

#include "EmbeddedXMLTestSupport.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVXMLScratchScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using OmittedSceneLines = std::vector<std::string>;

class OVXMLOmittedSceneTest : public EmbeddedXMLTest
{
protected:
    static constexpr int kHeading = OVElement::kSceneHeadingType;

    // An omitted scene holding the paragraphs, each closed by a mark, put
    // into the script's text at the offset.
    quire_memory_ref InsertScene(const Paragraphs& paragraphs, std::int32_t offset)
    {
        // A script of its own supplies the paragraphs. It needs the standard elements before
        // SetParagraphs can give the paragraphs their elements, and it is gone on return, so the
        // handle handed back is that of the item in mText.
        OVScript source;
        AddStandardElements(source);
        SetParagraphs(source, paragraphs);
        OVEmbeddedOmittedScene scene;
        scene.SetText(*source.GetText());
        mText.InsertEmbeddedRef(scene, offset, false);
        return ItemAt(offset).GetHandle();
    }

    std::string SavedScene(quire_memory_ref item)
    {
        return Saved<OVXMLOmittedSceneWriter>(item, mText);
    }

    std::unique_ptr<OVEmbeddedOmittedScene> OtherSceneAt(std::int32_t offset)
    {
        const OVEmbeddedRef item = mOtherText.GetEmbeddedRefAt(offset);
        // Only reported, since ASSERT cannot be used in a function that returns a value; the
        // handle is wrapped whatever its type.
        EXPECT_EQ(item.GetType(), OVEmbeddedRef::kOmittedScene);
        return std::make_unique<OVEmbeddedOmittedScene>(item.GetHandle());
    }
};

TEST_F(OVXMLOmittedSceneTest, AHeadingAndItsMarkAreOneParagraphAndComeBackWithTheMark)
{
    const std::string bytes = SavedScene(InsertScene({{kHeading, "INT. HALL - DAY"}}, 0));
    EXPECT_EQ(CountParagraphs(bytes, "OmittedScene"), 1) << bytes;

    SetText(mOtherText, "OMITTED");
    ASSERT_TRUE(ReadInto<OVXMLOmittedSceneReader>(bytes, "OmittedScene", mOtherText));
    // "OMITTED" fills offsets 0 to 6, so the scene follows at 7. Its dump has two lines for the
    // file's one paragraph: the heading, and "|" for the empty end after the closing mark.
    const auto scene = OtherSceneAt(7);
    EXPECT_EQ(Dump(*scene->GetQuireText(), mOther),
              (OmittedSceneLines{"Scene Heading|INT. HALL - DAY", "|"}));
    EXPECT_EQ(Text(mOtherText).substr(0, 7), "OMITTED");

    // Saved again, the same.
    EXPECT_EQ(SavedScene(mOtherText.GetEmbeddedRefAt(7).GetHandle()), bytes);
}

TEST_F(OVXMLOmittedSceneTest, TheScenesParagraphsKeepTheirElements)
{
    const std::string bytes = SavedScene(InsertScene(
        {{kHeading, "INT. HALL"}, {kAction, "A door."}, {kCharacter, "BOB"}, {kDialogue, "Hi."}},
        0));
    // Four paragraphs in the file become five lines in the dump below, the last one again being
    // the empty end after the mark.
    EXPECT_EQ(CountParagraphs(bytes, "OmittedScene"), 4) << bytes;
    ASSERT_TRUE(ReadInto<OVXMLOmittedSceneReader>(bytes, "OmittedScene", mOtherText));
    EXPECT_EQ(Dump(*OtherSceneAt(0)->GetQuireText(), mOther),
              (OmittedSceneLines{"Scene Heading|INT. HALL", "Action|A door.", "Character|BOB",
                                 "Dialogue|Hi.", "|"}));
}

TEST_F(OVXMLOmittedSceneTest, AnEmptySceneIsOneEmptyHeading)
{
    // This scene is never given a text, and still it is written as one paragraph and comes back as
    // a single mark.
    OVEmbeddedOmittedScene empty;
    mText.InsertEmbeddedRef(empty, 0, false);
    const std::string bytes = SavedScene(ItemAt(0).GetHandle());
    EXPECT_EQ(CountParagraphs(bytes, "OmittedScene"), 1) << bytes;

    ASSERT_TRUE(ReadInto<OVXMLOmittedSceneReader>(bytes, "OmittedScene", mOtherText));
    const auto scene = OtherSceneAt(0);
    EXPECT_EQ(Text(*scene->GetQuireText()), "\r");
    // With no characters to dump, the element is found through the style sheet at offset 0. The
    // lookup uses the list of the script that was read into, as the scene now belongs there.
    const OVElement* element = mOther.GetElementList().FindByStyleSheetID(
        scene->GetQuireText()->GetStyleSheetID(OVRangeSpec(0, 0)));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetTypeCode(), kHeading);
}

TEST_F(OVXMLOmittedSceneTest, ParagraphsWithoutCharactersGiveOneEmptyHeading)
{
    const std::string bytes =
        Document("OmittedScene", Para("Action", "") + Para("Dialogue", "") + Para("Action", ""));
    ASSERT_TRUE(ReadInto<OVXMLOmittedSceneReader>(bytes, "OmittedScene", mOtherText));
    const auto scene = OtherSceneAt(0);
    // Three empty paragraphs do not come back as three marks. They collapse into one empty Scene
    // Heading, and the Action and Dialogue elements are given up.
    EXPECT_EQ(Dump(*scene->GetQuireText(), mOther), (OmittedSceneLines{"Scene Heading|", "|"}));
}

TEST_F(OVXMLOmittedSceneTest, BuildingTheSceneFromTheReadParagraphs)
{
    auto xml = NewXML();
    {
        OVXMLScratchScript scratch(mOtherText);
        Fill(scratch.GetScript(), {{kHeading, "INT. HALL"}, {kAction, "A door."}});
        OVXMLOmittedSceneReader reader(xml.get(), &mOtherText);
        // The scratch text does not end with an empty paragraph; the closing mark that yields the
        // final "|" is there once the scene has been built.
        reader.MakeEmbeddedRef(scratch.GetText());
        const auto scene = std::dynamic_pointer_cast<OVEmbeddedOmittedScene>(reader.GetResult());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(Dump(*scene->GetQuireText(), mOther),
                  (OmittedSceneLines{"Scene Heading|INT. HALL", "Action|A door.", "|"}));
    }
    {
        // The scratch script is left unfilled. Called directly, MakeEmbeddedRef still makes a
        // scene with one empty heading, whereas reading a whole element without paragraphs inserts
        // nothing, as the next test shows.
        OVXMLScratchScript scratch(mOtherText);
        OVXMLOmittedSceneReader reader(xml.get(), &mOtherText);
        reader.MakeEmbeddedRef(scratch.GetText());
        const auto scene = std::dynamic_pointer_cast<OVEmbeddedOmittedScene>(reader.GetResult());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(Text(*scene->GetQuireText()), "\r");
        const OVElement* element = mOther.GetElementList().FindByStyleSheetID(
            scene->GetQuireText()->GetStyleSheetID(OVRangeSpec(0, 0)));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetTypeCode(), kHeading);
    }
}

TEST_F(OVXMLOmittedSceneTest, AnElementWithoutParagraphsInsertsNothing)
{
    // A stray run directly inside must not land in a scene that is gone.
    for (const std::string content : {"", "<Text>INT. HALL</Text>"}) {
        SCOPED_TRACE(content);
        SetText(mOtherText, "Before.");
        ASSERT_TRUE(ReadInto<OVXMLOmittedSceneReader>(Document("OmittedScene", content),
                                                      "OmittedScene", mOtherText));
        EXPECT_EQ(Text(mOtherText), "Before.");
        // Offset 7 is the end of "Before.", where a scene would have gone; type 0 means no item is
        // there.
        EXPECT_EQ(mOtherText.GetEmbeddedRefAt(7).GetType(), 0);
    }
}

} // namespace
