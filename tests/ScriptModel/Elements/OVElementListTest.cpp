/*
 * Checks how an element list finds its elements: by type code, name, display name, shortcut, style
 * sheet id or address, and through the getters for the standard types. The tests fill
 * GetElements() directly and compare returned pointers with addresses in that same vector, so the
 * vector must not be resized between taking an address and comparing it. The standard getters
 * remember a found position inside the list, and the last two tests change the elements afterwards
 * to see what becomes of that position.
 */
#include "OVElementList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The one number fills the first two parts of OVStyleSheetID, so a test can search with two
// different numbers and see which of them is compared.
OVElement Element(const std::string& name, std::int32_t styleSheet, const std::string& shortcut)
{
    OVElement element;
    element.SetName(name);
    element.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID(styleSheet, styleSheet, true));
    element.SetShortcut(shortcut);
    return element;
}

// A list with a user element first and two Dialogue elements.
OVElementList Screenplay()
{
    OVElementList list;
    // Each shortcut digit equals the element's position, so expected indexes can be read from the
    // digits.
    list.GetElements() = {Element("Montage", 9, "0"),       Element("Scene Heading", 1, "1"),
                          Element("Action", 2, "2"),        Element("Character", 3, "3"),
                          Element("Parenthetical", 4, "4"), Element("Dialogue", 5, "5"),
                          Element("Transition", 6, "6"),    Element("General", 7, "7"),
                          Element("Dialogue", 8, "8")};
    return list;
}

TEST(OVElementListTest, SearchesAnswerTheFirstMatch)
{
    OVElementList list = Screenplay();
    const std::vector<OVElement>& elements = list.GetElements();
    // Type 7 is Dialogue, held at 5 and 8, so the lower index answers. Type 1 covers names that
    // are not standard, here Montage, and type 9 is Shot, which this list lacks.
    EXPECT_EQ(list.IndexOfType(7), 5);
    EXPECT_EQ(list.IndexOfType(1), 0);
    EXPECT_EQ(list.IndexOfType(9), -1);
    EXPECT_EQ(list.FindByType(7), &elements[5]);
    EXPECT_EQ(list.FindByType(12), nullptr);
    EXPECT_EQ(list.FindByName("Dialogue"), &elements[5]);
    EXPECT_EQ(list.FindByName("dialogue"), nullptr);
    EXPECT_EQ(list.FindByDisplayName("Montage"), &elements[0]);
    EXPECT_EQ(list.FindByShortcut("8"), &elements[8]);
    EXPECT_EQ(list.FindByShortcut("x"), nullptr);
    // Paragraph style ids agree apart from the sign; the style id is ignored.
    EXPECT_EQ(list.FindByStyleSheetID(OVStyleSheetID(99, -4, false)), &elements[4]);
    // Parenthetical does have 4 as its first id, yet the search fails because no element has
    // paragraph style 40.
    EXPECT_EQ(list.FindByStyleSheetID(OVStyleSheetID(4, 40, true)), nullptr);
}

TEST(OVElementListTest, IndexOfTakesOnlyTheStartOfAnElement)
{
    OVElementList list = Screenplay();
    const std::vector<OVElement>& elements = list.GetElements();
    EXPECT_EQ(list.IndexOf(&elements[0]), 0);
    EXPECT_EQ(list.IndexOf(&elements[8]), 8);
    // Four bytes into element 1 is inside the vector's storage but not on an element boundary;
    // rounding down would wrongly give 1.
    const auto* middle =
        reinterpret_cast<const OVElement*>(reinterpret_cast<const char*>(&elements[1]) + 4);
    EXPECT_EQ(list.IndexOf(middle), -1);
    const OVElement outside;
    EXPECT_EQ(list.IndexOf(&outside), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(OVElementList().IndexOf(&outside), -1);
}

TEST(OVElementListTest, StandardGettersCacheThePositionAndCopiesKeepIt)
{
    OVElementList list = Screenplay();
    EXPECT_EQ(list.GetDialogue(), &list.GetElements()[5]);
    EXPECT_EQ(list.GetSlugLine()->GetName(), "Scene Heading");
    EXPECT_EQ(list.GetAction()->GetName(), "Action");
    EXPECT_EQ(list.GetCharacter()->GetName(), "Character");
    EXPECT_EQ(list.GetParenthetical()->GetName(), "Parenthetical");
    EXPECT_EQ(list.GetTransition()->GetName(), "Transition");
    EXPECT_EQ(list.GetGeneral()->GetName(), "General");

    // The list never looks again by itself: after a reordering the cached
    // position still answers, and a copy carries it along.
    std::swap(list.GetElements()[5], list.GetElements()[8]);
    EXPECT_EQ(list.GetDialogue()->GetShortcut(), "8");
    OVElementList copy = list;
    EXPECT_EQ(copy.GetDialogue(), &copy.GetElements()[5]);
    OVElementList fresh;
    // Assigning the vector alone brings no remembered position along, so fresh makes its own first
    // search, which stops at index 5.
    fresh.GetElements() = list.GetElements();
    EXPECT_EQ(fresh.GetDialogue()->GetShortcut(), "8");
}

TEST(OVElementListTest, AMissingStandardElementIsNullAndIsLookedForAgain)
{
    // Without the type the getters answer null instead of indexing with -1.
    OVElementList list;
    list.GetElements() = {Element("Montage", 1, ""), Element("Dialogue", 2, "")};
    EXPECT_EQ(list.GetAction(), nullptr);
    EXPECT_EQ(list.GetGeneral(), nullptr);
    EXPECT_EQ(list.GetSlugLine(), nullptr);
    EXPECT_EQ(list.GetCharacter(), nullptr);
    EXPECT_EQ(list.GetParenthetical(), nullptr);
    EXPECT_EQ(list.GetTransition(), nullptr);
    EXPECT_EQ(OVElementList().GetDialogue(), nullptr);

    // The cached position stayed -1, so an Action added later is found.
    list.GetElements().push_back(Element("Action", 3, ""));
    // A null result ends the test here, because the next line dereferences it.
    ASSERT_NE(list.GetAction(), nullptr);
    EXPECT_EQ(list.GetAction()->GetName(), "Action");
}

} // namespace
