/*
 * Tests the cast list on its own: adding, sorting, renaming, removing and moving members.
 * AddMember upper-cases a name, skips one already present and sorts by the kind that a static
 * source reports, or by name when there is no source. AppendMember takes a member as it is and
 * sorts nothing. Tests that depend on a starting order therefore use AppendMember, or hold the
 * custom kind in place with StSortKind while they add.
 */
#include "OVCastList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A member as "NAME/arc beat/S" (speaking) or ".../-" (not speaking).
std::vector<std::string> Members(const OVCastList& list)
{
    std::vector<std::string> members;
    for (auto m = list.Begin(); m != list.End(); ++m)
        members.push_back(m->GetName() + "/" + m->GetArcBeat() + "/" +
                          (m->IsSpeaking() ? "S" : "-"));
    return members;
}

// Installs a front script's sort kind for one test.
class StSortKind
{
public:
    explicit StSortKind(int kind)
    {
        // The kind is captured by value, since the source is called long after the constructor has
        // returned.
        OVCastList::SetSortKindSource([kind] { return kind; });
    }
    // Clears the source instead of restoring an earlier one, so two of these must not be nested:
    // the inner one would end the outer one's effect.
    ~StSortKind() { OVCastList::SetSortKindSource(nullptr); }
};

TEST(OVCastListTest, AddMemberUpperCasesSkipsNamesPresentInAnyCaseAndSortsByName)
{
    OVCastList list;
    list.AddMember("zed", "", true);
    list.AddMember("Ann", "arrives", false);
    // Found present as ZED, so neither the beat nor the flag is taken; the entry stays "ZED//S".
    list.AddMember("ZED", "ignored", false);
    list.AddMember("zEd", "ignored too", true);
    EXPECT_EQ(Members(list), (std::vector<std::string>{"ANN/arrives/-", "ZED//S"}));
    EXPECT_TRUE(list.Contains("ann"));
    // A name matches as a whole, not by its beginning.
    EXPECT_FALSE(list.Contains("AN"));
}

TEST(OVCastListTest, AddMemberFollowsTheFrontScriptsSortKind)
{
    {
        // The custom order leaves a new member at the end.
        StSortKind custom(OVCastList::kSortCustom);
        // Filled while the custom kind is in force, so ZED and ANN stay in the order they were
        // added.
        OVCastList list;
        list.AddMember("zed", "", true);
        list.AddMember("ann", "", true);
        EXPECT_EQ(Members(list), (std::vector<std::string>{"ZED//S", "ANN//S"}));
    }
    // And without a front script the list sorts by name again.
    OVCastList list;
    list.AddMember("zed", "", true);
    list.AddMember("ann", "", true);
    EXPECT_EQ(Members(list), (std::vector<std::string>{"ANN//S", "ZED//S"}));
}

TEST(OVCastListTest, SortKinds)
{
    struct Case
    {
        int mKind;
        std::vector<std::string> mExpected;
    };
    const Case cases[] = {
        {OVCastList::kSortByName, {"ANN//S", "BOB//-", "MAX//-", "ZED//S"}},
        // Speaking members keep their order, the others follow by name.
        {OVCastList::kSortByAppearance, {"ZED//S", "ANN//S", "BOB//-", "MAX//-"}},
        {OVCastList::kSortCustom, {"ZED//S", "ANN//S", "MAX//-", "BOB//-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        OVCastList list;
        {
            // Keeps the starting order ZED, ANN, MAX, BOB while the members go in. Without it
            // AddMember would have sorted them by name, and the three kinds could not be told
            // apart as they are below.
            StSortKind keep(OVCastList::kSortCustom);
            list.AddMember("ZED", "", true);
            list.AddMember("ANN", "", true);
            list.AddMember("MAX", "", false);
            list.AddMember("BOB", "", false);
        }
        // The kind is passed in, so the source, cleared by now, plays no part.
        list.Sort(c.mKind);
        EXPECT_EQ(Members(list), c.mExpected);
    }
}

TEST(OVCastListTest, RemoveMemberRemovesOnlyANonSpeakingMember)
{
    OVCastList list;
    list.AddMember("JOHN", "", true);
    list.AddMember("MARY", "", false);
    // The name matches, but JOHN speaks and stays.
    list.RemoveMember("JOHN");
    // Matches MARY in spite of the lower case; removal ignores case where SetArcBeat does not.
    list.RemoveMember("mary");
    EXPECT_EQ(Members(list), (std::vector<std::string>{"JOHN//S"}));
}

TEST(OVCastListTest, SetArcBeatMatchesExactlyAndAddsAMissingName)
{
    OVCastList list;
    list.AddMember("JOHN", "old", true);
    list.SetArcBeat("JOHN", "new");
    // "John" is no exact match, and adding it finds JOHN present.
    list.SetArcBeat("John", "ignored");
    // A missing name is added as a member who does not speak.
    list.SetArcBeat("MARY", "watches");
    EXPECT_EQ(Members(list), (std::vector<std::string>{"JOHN/new/S", "MARY/watches/-"}));
}

TEST(OVCastListTest, RenameMember)
{
    {
        // Into a non-speaking member: it speaks now and keeps its arc beat.
        OVCastList list;
        list.AddMember("BOB", "A", true);
        list.AddMember("ALICE", "B", false);
        // BOB merges into ALICE and disappears. Her own beat "B" stays, his "A" is dropped, and
        // his speaking flag carries over.
        list.RenameMember(OVCastMember("BOB", "A", true), "alice");
        EXPECT_EQ(Members(list), (std::vector<std::string>{"ALICE/B/S"}));
    }
    {
        // To a new name: appended in upper case with the old beat and flag,
        // then sorted; the member may be one of the list's own.
        OVCastList list;
        list.AddMember("ZED", "Z", false);
        list.AddMember("BOB", "A", true);
        // Sorting by name has put BOB first, so he is the member renamed. The argument comes from
        // the list that the rename changes, so its beat and flag have to survive his removal.
        list.RenameMember(*list.Begin(), "al");
        EXPECT_EQ(Members(list), (std::vector<std::string>{"AL/A/S", "ZED/Z/-"}));
    }
}

} // namespace

TEST(OVCastListTest, SortByOrderPutsNamesTheOrderLacksLastInTheirOwnOrder)
{
    OVCastList list;
    // AppendMember lets "ann" and "ANN" stand side by side, which AddMember would refuse.
    for (const char* name : {"ZED", "ann", "MAX", "BOB", "ANN"})
        list.AppendMember(OVCastMember(name, "", true));
    // Exact comparison: "ann" is not "ANN"; a name the list lacks is ignored.
    list.SortByOrder({"BOB", "NOBODY", "ANN", "ZED"});
    EXPECT_EQ(Members(list),
              (std::vector<std::string>{"BOB//S", "ANN//S", "ZED//S", "ann//S", "MAX//S"}));
}

TEST(OVCastListTest, AppendMemberKeepsTheMemberAsGiven)
{
    // The kind that would sort is in force, yet ANN stays last, so appending does not consult it.
    StSortKind byName(OVCastList::kSortByName);
    OVCastList list;
    list.AppendMember(OVCastMember("zed", "a", true));
    list.AppendMember(OVCastMember("ZED", "b", false));
    list.AppendMember(OVCastMember("ANN", "", true));
    EXPECT_EQ(Members(list), (std::vector<std::string>{"zed/a/S", "ZED/b/-", "ANN//S"}));
}

TEST(OVCastListTest, GetNameByIndex)
{
    OVCastList list;
    EXPECT_THROW(list.GetName(0), std::out_of_range);
    list.AppendMember(OVCastMember("ANN", "", true));
    list.AppendMember(OVCastMember("BOB", "", true));
    EXPECT_EQ(list.GetName(1), "BOB");
    EXPECT_EQ(list.GetName(0), "ANN");
    // A negative index gives the first member, whereas one past the end throws, as index 0 does on
    // an empty list.
    EXPECT_EQ(list.GetName(-3), "ANN");
    EXPECT_THROW(list.GetName(2), std::out_of_range);
}

TEST(OVCastListTest, MoveMemberRelinksBeforeTheTargetWithoutSorting)
{
    struct MoveCase
    {
        int mFrom;
        // An index into the list before the move: the member lands in front of the one that stands
        // there, so 0 to 2 puts A before C and gives B, A, C. The list's size or more means the
        // end. A start of -5 counts as the first member, while a start past the end moves nothing.
        // Of the negative targets, -7 puts C in front but -1 leaves it where it is.
        int mTo;
        std::vector<std::string> mNames;
    };
    const std::vector<MoveCase> cases{
        {2, 0, {"C", "A", "B"}},  {0, 2, {"B", "A", "C"}},  {0, 3, {"B", "C", "A"}},
        {1, 9, {"A", "C", "B"}},  {-5, 3, {"B", "C", "A"}}, {2, -7, {"C", "A", "B"}},
        {1, 1, {"A", "B", "C"}},  {1, 2, {"A", "B", "C"}},  {3, 0, {"A", "B", "C"}},
        {-1, 0, {"A", "B", "C"}}, {2, -1, {"A", "B", "C"}},
    };
    for (const MoveCase& each : cases) {
        // Sorting by name would turn every result back into A, B, C, so the moved orders also
        // prove that no sort follows.
        StSortKind byName(OVCastList::kSortByName);
        OVCastList list;
        for (const char* name : {"A", "B", "C"})
            list.AppendMember(OVCastMember(name, "", true));
        list.MoveMember(each.mFrom, each.mTo);
        std::vector<std::string> names;
        for (auto m = list.Begin(); m != list.End(); ++m)
            names.push_back(m->GetName());
        EXPECT_EQ(names, each.mNames) << each.mFrom << " to " << each.mTo;
    }
    OVCastList empty;
    empty.MoveMember(0, 0);
    EXPECT_EQ(empty.Size(), 0U);
}
