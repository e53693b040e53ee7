/*
 * Pins down the behaviour of a single screenplay element: the type code derived from its name, the
 * type that Tab leads to, the paginate-as type, equality and the stored bytes. Resolved types are
 * remembered inside the element, so several tests ask for a code first and then rename, assign or
 * read, to see whether the remembered answer is dropped. The stream tests compare an element's
 * output with bytes that HandWritten builds field by field, and read such bytes back into other
 * elements.
 */
#include "OVElement.h"
#include "OVElementNames.h"
#include "OVElementType.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"

#include "OVTestApp.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

OVElement Named(const std::string& name)
{
    OVElement element;
    element.SetName(name);
    return element;
}

TEST(OVElementTest, TypeCodesComeFromTheExactName)
{
    // The match is exact: the lower-case "general", the upper-case "ACTION", the trailing space in
    // "Action " and the partial "Scene" all give 1, the code of a user-defined type, and so does
    // an empty name.
    const std::pair<const char*, int> cases[] = {
        {"General", 2},       {"Scene Heading", 3}, {"Action", 4},     {"Character", 5},
        {"Parenthetical", 6}, {"Dialogue", 7},      {"Transition", 8}, {"Shot", 9},
        {"Act", 10},          {"Cast List", 12},    {"general", 1},    {"Scene", 1},
        {"ACTION", 1},        {"Action ", 1},       {"Montage", 1},    {"", 1},
    };
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Named(name).GetTypeCode(), code);
    }
    // The static form answers 0 for null, a code that none of the names above gives.
    EXPECT_EQ(OVElement::GetTypeCode(nullptr), 0);
}

TEST(OVElementTest, RenamingResolvesTheTypeAgain)
{
    // The type is asked for before each further SetName, so a code remembered from the old name
    // would show up as a wrong answer after the rename.
    OVElement element = Named("general");
    EXPECT_EQ(element.GetTypeCode(), OVElement::kUserDefinedType);
    element.SetName("General");
    EXPECT_EQ(element.GetTypeCode(), OVElement::kGeneralType);
    element.SetName("Scene");
    EXPECT_EQ(element.GetTypeCode(), OVElement::kUserDefinedType);
    // The element hands out the same type object that GetShared gives for code 1.
    EXPECT_EQ(element.GetElementType(), OVElement::OVElementType::GetShared(1));
}

TEST(OVElementTest, TabFollowsTheScreenplayCycle)
{
    // Expected codes for one starting element: "filled" and "empty" tell whether its paragraph has
    // text, "forward" and "backward" which way Tab goes.
    struct Case
    {
        const char* mName;
        int mFilledForward;
        int mFilledBackward;
        int mEmptyForward;
        int mEmptyBackward;
    };
    // Whether the paragraph is empty matters for some types. Action with text leads to 4 (Action)
    // both ways, while an empty one leads to 5 (Character) forward and 3 (Scene Heading) backward.
    // Parenthetical leads to 7 and Dialogue to 6 in all four columns. Types outside the cycle,
    // such as General or Montage, answer their own code.
    const Case cases[] = {
        {"Scene Heading", 4, 8, 4, 8}, {"Action", 4, 4, 5, 3},   {"Character", 6, 6, 8, 4},
        {"Parenthetical", 7, 7, 7, 7}, {"Dialogue", 6, 6, 6, 6}, {"Transition", 3, 5, 3, 5},
        {"General", 2, 2, 2, 2},       {"Shot", 9, 9, 9, 9},     {"Act", 10, 10, 10, 10},
        {"Cast List", 12, 12, 12, 12}, {"Montage", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const OVElement element = Named(c.mName);
        // The first argument is the backward flag and the second the empty flag; swapping them
        // would mix up the two middle columns.
        EXPECT_EQ(element.GetNextTypeCode(false, false), c.mFilledForward);
        EXPECT_EQ(element.GetNextTypeCode(true, false), c.mFilledBackward);
        EXPECT_EQ(element.GetNextTypeCode(false, true), c.mEmptyForward);
        EXPECT_EQ(element.GetNextTypeCode(true, true), c.mEmptyBackward);
    }
}

TEST(OVElementTest, EmptyParagraphsCycleBothWays)
{
    // Forward from Action comes back to Action after four steps; backward
    // visits the same types in the other order.
    std::vector<int> forward;
    std::vector<int> backward;
    int code = OVElement::kActionType;
    int back = OVElement::kActionType;
    for (int step = 0; step < 4; ++step) {
        // A code is turned back into a name so that a new element can be asked for the next step.
        // This works because the types on the cycle have a default name; a code without one would
        // continue as a user-defined element and stay at 1.
        code = Named(OVElement::GetDefaultName(code)).GetNextTypeCode(false, true);
        back = Named(OVElement::GetDefaultName(back)).GetNextTypeCode(true, true);
        forward.push_back(code);
        backward.push_back(back);
    }
    // The vectors hold the codes reached and not the starting 4, so the closing 4 shows that the
    // cycle is complete.
    EXPECT_EQ(forward, (std::vector<int>{5, 8, 3, 4}));
    EXPECT_EQ(backward, (std::vector<int>{3, 8, 5, 4}));
}

TEST(OVElementTest, PaginateAsNamesAStandardTypeOrFallsBackToTheOwnType)
{
    OVElement montage = Named("Montage");
    EXPECT_EQ(montage.GetPaginateAsTypeCode(), 1);
    montage.SetPaginateAs("Dialogue");
    EXPECT_EQ(montage.GetPaginateAsTypeCode(), 7);
    // The paginate-as name is matched as strictly as the element's own name, so "dialogue" and
    // "Scene" count as no standard type and Montage's own code 1 answers.
    montage.SetPaginateAs("dialogue");
    EXPECT_EQ(montage.GetPaginateAsTypeCode(), 1);
    montage.SetPaginateAs("Scene");
    EXPECT_EQ(montage.GetPaginateAsTypeCode(), 1);

    // The own type is cached for the paginate-as answer until a setter,
    // an assignment or a read resets it; a rename alone does not.
    OVElement action = Named("Action");
    EXPECT_EQ(action.GetPaginateAsTypeCode(), 4);
    action.SetName("Shot");
    EXPECT_EQ(action.GetTypeCode(), 9);
    EXPECT_EQ(action.GetPaginateAsTypeCode(), 4);
    // Setting even an empty name clears the remembered 4. With nothing to match, the current name
    // Shot gives 9.
    action.SetPaginateAs("");
    EXPECT_EQ(action.GetPaginateAsTypeCode(), 9);
}

TEST(OVElementTest, DefaultNamesOfTheCodes)
{
    // Codes 2 to 10 and 12 have a name. Code 1 is user-defined and so has no fixed one, and 0, 11,
    // 13 and -1 show that other codes give an empty string instead of failing.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, ""},
        {2, "General"},
        {3, "Scene Heading"},
        {4, "Action"},
        {5, "Character"},
        {6, "Parenthetical"},
        {7, "Dialogue"},
        {8, "Transition"},
        {9, "Shot"},
        {10, "Act"},
        {11, ""},
        {12, "Cast List"},
        {13, ""},
        {-1, ""},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(OVElement::GetDefaultName(code), name);
    }
}

TEST(OVElementTest, ANewElementAndTheEmptyElement)
{
    const OVElement element;
    EXPECT_EQ(element.GetObjectID(), -1);
    EXPECT_EQ(element.GetName(), "");
    EXPECT_EQ(element.GetFontSpec().GetSize(), 12);
    EXPECT_EQ(element.GetFontSpec().GetStyle(), 0);
    EXPECT_EQ(element.GetFontSpec().GetTextColor(), OVColor::Black());
    EXPECT_EQ(element.GetFontSpec().GetBackColor(), OVColor::White());
    EXPECT_EQ(element.GetShortcut(), "");
    EXPECT_EQ(element.GetReturnKey(), "");
    EXPECT_EQ(element.GetPaginateAs(), "");
    EXPECT_EQ(element, gEmptyElement);
    // An empty name still resolves to a user-defined type, code 1, and not to the 0 that stands
    // for null.
    EXPECT_EQ(gEmptyElement.GetTypeCode(), OVElement::kUserDefinedType);
}

TEST(OVElementTest, EqualityIgnoresTheNameCaseAndNothingElse)
{
    OVElement a = Named("Dialogue");
    // Filled strings let the rows below change one value into another, not just an empty field
    // into a filled one.
    a.SetShortcut("7");
    a.SetReturnKey("Character");
    OVElement b = a;
    b.SetName("DIALOGUE");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);

    // One named change to a copy of a, which must be enough by itself to make the two unequal.
    struct Case
    {
        const char* mWhat;
        std::function<void(OVElement&)> mChange;
    };
    const Case cases[] = {
        {"name", [](OVElement& e) { e.SetName("Dialog"); }},
        {"font size", [](OVElement& e) { e.GetFontSpec().SetSize(10); }},
        {"style", [](OVElement& e) { e.GetFontSpec().SetStyle(kBoldStyle); }},
        {"first indent", [](OVElement& e) { e.GetParagraphSpec().SetFirstIndent(-7); }},
        {"leading", [](OVElement& e) { e.GetParagraphSpec().SetLeading(1); }},
        {"new page", [](OVElement& e) { e.GetParagraphSpec().SetNewPage(true); }},
        {"style sheet",
         [](OVElement& e) { e.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID(1, 5, true)); }},
        {"shortcut", [](OVElement& e) { e.SetShortcut("8"); }},
        {"return key", [](OVElement& e) { e.SetReturnKey("Action"); }},
        {"paginate-as", [](OVElement& e) { e.SetPaginateAs("Action"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // A new copy for each row keeps the changes from adding up; otherwise a field that
        // equality missed could hide behind an earlier change.
        OVElement changed = a;
        c.mChange(changed);
        EXPECT_FALSE(changed == a);
        EXPECT_TRUE(changed != a);
    }
    // The object id takes no part either.
    OVElement other = a;
    other.SetObjectID(0x654C454D);
    EXPECT_EQ(other, a);
}

// The bytes of an element as written by hand, field by field.
Bytes HandWritten(const std::string& name, OVFontSpec font, OVParagraphSpec paragraph,
                  const std::string& returnKey, const std::string& paginateAs,
                  const std::string& shortcut, const std::string& typeName)
{
    // The type name is a separate argument from the name, so callers can describe a pair that does
    // not follow from the name, such as "Action" with "My Action". The order of the calls below is
    // the stored layout, and moving one changes what the stream tests accept.
    OVMemObject memory(0, 512);
    OVOStream writer(memory);
    writer.WriteStdString(name);
    writer.WriteObject(font);
    writer.WriteObject(paragraph);
    writer.WriteStdString(returnKey);
    writer.WriteStdString(paginateAs);
    writer.WriteStdString(shortcut);
    writer.WriteStdString(typeName);
    return BytesOf(memory);
}

TEST(OVElementTest, StreamOrderAndARoundTrip)
{
    OVElement element = Named("Montage");
    // The values differ from those of a new element. A field left at its default would compare
    // equal after the round trip even if it had not been carried at all.
    element.GetFontSpec().SetFont("Courier Orvane");
    element.GetFontSpec().SetStyle(kAllCapsStyle);
    element.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID(3, 14, true));
    element.GetParagraphSpec().SetLeftIndent(108);
    element.SetReturnKey("Action");
    element.SetPaginateAs("Shot");
    element.SetShortcut("9");

    OVMemObject memory(0, 512);
    {
        OVOStream writer(memory);
        element.Write(writer);
    }
    // A name that is no standard name writes the type label of a user
    // element; here it is whatever that label text is.
    OVElement labelled = Named("Montage");
    const std::string label = labelled.GetElementType()->GetDisplayName();
    EXPECT_EQ(BytesOf(memory),
              HandWritten("Montage", element.GetFontSpec(), element.GetParagraphSpec(), "Action",
                          "Shot", "9", label));

    // The target starts as a different element whose type is already resolved to 4, so the read
    // has to replace both the fields and the remembered type.
    OVElement read = Named("Action");
    EXPECT_EQ(read.GetTypeCode(), 4);
    // Writing left the position behind the last byte, so it goes back to the start for the read.
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read, element);
    EXPECT_EQ(read.GetName(), "Montage");
    EXPECT_EQ(read.GetTypeCode(), 1);
    EXPECT_EQ(read.GetPaginateAsTypeCode(), 9);
    EXPECT_EQ(read.GetFontSpec().GetFont(), "Courier Orvane");
    EXPECT_EQ(read.GetParagraphSpec().GetLeftIndent(), 108);
    EXPECT_EQ(read.GetParagraphSpec().GetStyleSheetID().GetParStyleID(), 14);
}

TEST(OVElementTest, AStoredTypeNameIsKeptButACopyStartsWithoutOne)
{
    const OVElement element = Named("Action");
    // The stored type name differs from the name on purpose of the check: the code 4 below comes
    // from "Action", while "My Action" is merely carried along.
    const Bytes stored = HandWritten("Action", element.GetFontSpec(), element.GetParagraphSpec(),
                                     "Character", "", "4", "My Action");
    OVMemObject memory(0, 512);
    Load(memory, stored);
    OVElement read;
    {
        OVIStream reader(memory);
        read.Read(reader);
    }
    EXPECT_EQ(read.GetTypeCode(), 4);
    EXPECT_EQ(read.GetReturnKey(), "Character");
    OVMemObject rewritten(0, 512);
    {
        OVOStream writer(rewritten);
        read.Write(writer);
    }
    // An element that was read and not changed writes the same bytes again, its type name
    // included.
    EXPECT_EQ(BytesOf(rewritten), stored);

    // A copy drops the type name and writes the label instead; an assignment
    // keeps the target's own type name.
    OVElement copy(read);
    OVMemObject copied(0, 512);
    {
        OVOStream writer(copied);
        copy.Write(writer);
    }
    // The copy has the same name as read, so the label of read's type is also the one the copy
    // falls back to.
    const std::string label = read.GetElementType()->GetDisplayName();
    EXPECT_EQ(BytesOf(copied),
              HandWritten("Action", element.GetFontSpec(), element.GetParagraphSpec(), "Character",
                          "", "4", label));
    OVElement target;
    {
        // The earlier read moved the position, so this one starts again from 0. The target needs a
        // type name of its own before the assignment can show that it stays.
        memory.SetPosition(0);
        OVIStream reader(memory);
        target.Read(reader);
    }
    target = Named("Dialogue");
    OVMemObject assigned(0, 512);
    {
        OVOStream writer(assigned);
        target.Write(writer);
    }
    // Everything but the last string comes from the assigned Dialogue element. The specifications
    // of element can stand in for its own because both are still at their defaults.
    EXPECT_EQ(BytesOf(assigned), HandWritten("Dialogue", element.GetFontSpec(),
                                             element.GetParagraphSpec(), "", "", "", "My Action"));
}

TEST(OVElementTest, AssignmentAndReadResetTheCachedTypes)
{
    OVElement element = Named("Action");
    element.SetPaginateAs("Dialogue");
    // Resolving 7 here fills the cache before the assignment. Transition has no paginate-as name,
    // so a cleared cache gives its own 8 below, where a stale one would still give 7.
    EXPECT_EQ(element.GetPaginateAsTypeCode(), 7);
    element = Named("Transition");
    EXPECT_EQ(element.GetTypeCode(), 8);
    EXPECT_EQ(element.GetPaginateAsTypeCode(), 8);
    const OVElement& same = element;
    // Assigning an element to itself must keep its fields; code that cleared the target before
    // copying would lose the name.
    element = same;
    EXPECT_EQ(element.GetName(), "Transition");
}

TEST(OVElementTest, AFramedElementInADataStreamTakesTheLinkAndIdWords)
{
    // In a data stream each framed object (the two specifications and the
    // style-sheet id inside the paragraph's) carries its link and id words
    // (-1, -1) before its length frame.
    // A data stream takes its signature from the application.
    OVTestApp app;
    OVElement element = Named("Act");
    OVMemObject plain(0, 512);
    {
        OVOStream writer(plain);
        element.Write(writer);
    }
    OVMemObject data(0, 512);
    {
        OVODataStream writer(data);
        element.Write(writer);
    }
    // Signature and head link, then 24 more bytes for the three pairs.
    EXPECT_EQ(data.GetLength(), plain.GetLength() + 8 + 24);
    const Bytes bytes = BytesOf(data);
    // After the 8 bytes of signature and head link come the name's length 3 and "Act" as 41 63 74.
    // The two -1 words that follow belong to the font specification, the first framed object.
    const Bytes name = Hex("00000003 416374 FFFFFFFF FFFFFFFF");
    EXPECT_TRUE(std::equal(name.begin(), name.end(), bytes.begin() + 8));
}

} // namespace
