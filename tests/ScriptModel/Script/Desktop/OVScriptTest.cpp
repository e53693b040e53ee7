/*
 * Checks a newly built script and what it shares with its text: the scene colours, the back
 * pointers, the lookup from a paragraph's style sheet to an element, and the stream form of scene
 * information and of the text itself. The stream tests write into a memory object, set its
 * position back to 0 and read it through a second stream. Each writer lives in an inner block, so
 * it is gone before the reader starts.
 */
#include "OVScript.h"

#include "OVColor.h"
#include "OVDeletionMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVException.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVMoreContinued.h"
#include "OVNamedColor.h"
#include "OVODataStream.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "OVUndoObject.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class OVScriptTest : public ScriptTest
{
protected:
    // Adds the element to the script and defines its style sheet in the text.
    static OVElement& AddElement(OVScript& script, const std::string& name)
    {
        OVElement element;
        element.SetName(name);
        element.GetFontSpec().SetFont("Courier Orvane");
        element.GetFontSpec().SetSize(12);
        // The style sheet is defined before the element is copied into the list, so that the copy
        // carries the same style sheet ID as the text. GetElementAt finds elements by that ID.
        script.GetText()->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                           false);
        script.GetElementList().GetElements().push_back(element);
        // The reference points into the list's vector, so a later AddElement may leave it
        // dangling. Use it before adding another element, or add its element last.
        return script.GetElementList().GetElements().back();
    }

    static std::string Bytes(OVMemObject& memory)
    {
        // The length is passed explicitly because the stream's integers contain zero bytes, which
        // would otherwise end the string early.
        return std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
    }

    // Gives the four bytes of a stream integer, highest byte first: 0x7E57 becomes 00 00 7E 57.
    static std::string Int32(std::uint32_t value)
    {
        return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    }
};

TEST_F(OVScriptTest, ANewScriptOffersTheEightSceneColoursInTableOrder)
{
    struct Expected
    {
        const OVStringResourceID* mName;
        OVColor mColor;
    };
    // The order of the rows is part of the check, since row i is compared with colour i of the
    // text. The first row holds -1 in each channel, outside the 0 to 65535 range that the others
    // use.
    const std::vector<Expected> table{
        {&kOrvaneSceneColorNoneStr, OVColor(-1, -1, -1)},
        {&kOrvaneSceneColorRedStr, OVColor(65535, 0, 0)},
        {&kOrvaneSceneColorOrangeStr, OVColor(65535, 51400, 0)},
        {&kOrvaneSceneColorYellowStr, OVColor(65535, 65535, 0)},
        {&kOrvaneSceneColorGreenStr, OVColor(0, 65535, 0)},
        {&kOrvaneSceneColorBlueStr, OVColor(0, 0, 65535)},
        {&kOrvaneSceneColorPurpleStr, OVColor(65535, 0, 65535)},
        {&kOrvaneSceneColorGreyStr, OVColor(32896, 32896, 32896)},
    };
    OVStringResourceMgr strings;
    OVScript script;
    const std::vector<OVNamedColor>& colors = script.GetText()->GetTextData().mSceneColors;
    // This has to stop the test on a mismatch, because the loop below indexes the colours by the
    // table's size.
    ASSERT_EQ(colors.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        // The string resources are consecutive, running from 526 for the first row to 533 for the
        // eighth.
        EXPECT_EQ(table[i].mName->index, 526 + static_cast<int>(i));
        const std::string name = strings.GetString(*table[i].mName);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(colors[i].GetName(), name);
        EXPECT_EQ(colors[i].GetColor(), table[i].mColor);
    }
}

TEST_F(OVScriptTest, TheScriptOwnsItsTextAndLendsItItsOwnObjects)
{
    OVScript script;
    OVSPText* text = script.GetText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(script.GetTextShared().get(), text);
    EXPECT_EQ(text->GetScript(), &script);
    EXPECT_EQ(text->GetElementList(), &script.GetElementList());
    EXPECT_EQ(text->GetDeletionMgr(), &script.GetDeletionMgr());
    EXPECT_EQ(text->GetMoreContinued(), &script.GetMoreContinued());
    // A scratch script keeps no undo history.
    EXPECT_EQ(script.GetUndoMgr(), nullptr);
    EXPECT_EQ(script.GetSceneCount(), 0);
    EXPECT_FALSE(script.HasLockedPages());
    EXPECT_EQ(script.GetPreSceneLength(), "0");
}

TEST_F(OVScriptTest, ATextSharedBeyondItsScriptNoLongerReachesIt)
{
    // Declared outside the block so that the text outlives its script. The script must clear the
    // text's back pointers as it goes, or they would point at destroyed objects.
    std::shared_ptr<OVSPText> text;
    {
        OVScript script;
        text = script.GetTextShared();
    }
    EXPECT_EQ(text->GetScript(), nullptr);
    EXPECT_EQ(text->GetElementList(), nullptr);
    EXPECT_EQ(text->GetDeletionMgr(), nullptr);
}

TEST_F(OVScriptTest, TheElementOfAParagraphIsTheOneCarryingItsStyleSheet)
{
    OVScript script;
    AddElement(script, "Action");
    const OVElement& montage = AddElement(script, "Montage");
    OVElement stray;
    stray.SetName("Stray");
    stray.GetFontSpec().SetFont("Courier Orvane");
    stray.GetFontSpec().SetSize(12);
    OVSPText& text = *script.GetText();
    text.DefineStyleSheet(stray.GetFontSpec(), stray.GetParagraphSpec(), false);
    // The first paragraph takes offsets 0 to 9 with its return, and the second starts at 10. Both
    // ranges styled below cover only part of a paragraph, yet position 3, outside 0 to 2, must
    // also report the style: a style sheet applies to the whole paragraph.
    SetText(text, "A MONTAGE\rNobody's\r");
    text.ApplyStyleSheet(montage.GetParagraphSpec().GetStyleSheetID(), OVRangeSpec(0, 2));
    text.ApplyStyleSheet(stray.GetParagraphSpec().GetStyleSheetID(), OVRangeSpec(11, 12));

    // The result is the address of the list's own entry, not of a copy.
    EXPECT_EQ(script.GetElementAt(OVTextPosition(3)), &script.GetElementList().GetElements()[1]);
    EXPECT_EQ(script.GetElementTypeAt(OVTextPosition(3)), OVElement::kUserDefinedType);
    // A style sheet that no element carries.
    EXPECT_EQ(script.GetElementAt(OVTextPosition(12)), nullptr);
    EXPECT_EQ(script.GetElementTypeAt(OVTextPosition(12)), 0);
}

TEST_F(OVScriptTest, SceneInformationIsLengthsThenPageThenPageLabels)
{
    OVScript script;
    SetText(*script.GetText(), "Before any scene.\r");
    OVMemObject memory(0, 64);
    {
        OVODataStream stream(memory);
        script.WriteSceneInfo(stream);
        // This marker shows where the block ends. If reading took a byte too many or too few, the
        // number read after it would differ.
        stream.WriteLong(0x7E57);
    }
    // After the data stream's header: the pre-scene length alone, "PAGE",
    // and no page labels.
    const std::string info = Int32(1) + Int32(1) + "0" + Int32(4) + "PAGE" + Int32(0);
    // The first 8 bytes are the header. The block then takes 21 bytes: count 1, length 1, "0",
    // length 4, "PAGE" and a label count of 0.
    EXPECT_EQ(Bytes(memory).substr(8), info + Int32(0x7E57));

    // Reading takes exactly the block and keeps nothing of it.
    memory.SetPosition(0);
    OVIDataStream in(memory);
    script.ReadSceneInfo(in);
    std::int32_t after = 0;
    in.ReadLong(after);
    EXPECT_EQ(after, 0x7E57);
    EXPECT_EQ(script.GetPreSceneLength(), "0");
}

TEST_F(OVScriptTest, DamagedSceneInformationEndsInTheStreamError)
{
    // As signed 32-bit numbers these counts are -1 and 2147483647, while only one entry follows. A
    // negative count must not pass for an empty list, and a huge one must fail when the bytes run
    // out.
    for (const std::uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu}) {
        SCOPED_TRACE(count);
        OVMemObject memory(0, 64);
        const std::string bytes = Int32(count) + Int32(1) + "0";
        memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        memory.SetPosition(0);
        OVScript script;
        OVIDataStream in(memory);
        EXPECT_THROW(script.ReadSceneInfo(in), OVException);
    }
}

TEST_F(OVScriptTest, AScriptTextComesBackIntoANewScript)
{
    OVScript source;
    AddElement(source, "Action");
    AddElement(source, "Montage").SetShortcut("7");
    source.GetMoreContinued().SetString(OVMoreContinued::kDialogueTop, "(CONT)");
    // Leaves seven colours instead of eight, so the final comparison can tell replacing the
    // target's colours from keeping them or adding to them.
    source.GetText()->GetTextData().mSceneColors.pop_back();
    SetText(*source.GetText(), "A MONTAGE\r");
    OVMemObject memory(0, 1024);
    {
        OVODataStream stream(memory);
        stream.WriteObject(*source.GetText());
    }

    OVScript target;
    // The target starts with an element of its own. Finding exactly two elements after the read
    // proves that the list was replaced, not extended.
    AddElement(target, "General");
    memory.SetPosition(0);
    {
        OVIDataStream stream(memory);
        stream.ReadObject(*target.GetText());
    }
    // Only the text object was written, yet the elements and the continued strings arrive too: the
    // text streams the objects its script lent it.
    EXPECT_EQ(Text(*target.GetText()), "A MONTAGE\r");
    const std::vector<OVElement>& elements = target.GetElementList().GetElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].GetName(), "Montage");
    EXPECT_EQ(elements[1].GetShortcut(), "7");
    EXPECT_EQ(target.GetMoreContinued().GetString(OVMoreContinued::kDialogueTop), "(CONT)");
    // The colours read replace the new script's own.
    EXPECT_EQ(target.GetText()->GetTextData().mSceneColors,
              source.GetText()->GetTextData().mSceneColors);
}

TEST_F(OVScriptTest, EveryCommandGetsAnUndoRecord)
{
    OVScript script;
    for (const int id : {16, 1006, 1017, 1026}) {
        SCOPED_TRACE(id);
        // This script has no undo manager, and a record must be made all the same.
        EXPECT_NE(script.CreateUndoObject(id), nullptr);
    }
}

} // namespace
