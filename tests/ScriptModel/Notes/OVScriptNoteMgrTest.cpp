/*
 * Checks how the script note manager keeps its note kinds, the index of the current kind and the
 * switch that hides notes, and how these travel through the binary and XML formats. The tests fill
 * the list through the reference that GetNoteMarkers returns, write the manager to an image and
 * read that into a fresh manager. Kinds have to be in the list before one of them can be made
 * current.
 */
#include "OVScriptNoteMgr.h"

#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

namespace {

OVNoteMarker MakeKind(const std::string& name, char marker, int id)
{
    OVNoteMarker kind;
    kind.SetName(name);
    kind.SetMarker(marker);
    kind.SetID(id);
    return kind;
}

TEST(OVScriptNoteMgrTest, ANewManagerHasNoNotesAndTheTypeNone)
{
    const OVScriptNoteMgr manager(nullptr);
    EXPECT_EQ(manager.GetObjectID(), -1);
    EXPECT_EQ(manager.GetLastId(), -1);
    EXPECT_EQ(manager.GetScriptNoteCount(), 0);
    EXPECT_EQ(manager.FindScriptNote(-1), nullptr);
    EXPECT_FALSE(manager.GetScriptNotesHidden());
    EXPECT_FALSE(manager.GetOmittedScenesHidden());
    EXPECT_TRUE(manager.GetNoteMarkers().empty());
    EXPECT_EQ(manager.GetCurrentNoteMarker(), 0);
    EXPECT_TRUE(manager.IsDirty());
    // The list of types offers "None" even without any kinds, whereas the type given to a new note
    // is then the empty string.
    EXPECT_EQ(manager.GetNoteTypes(), std::vector<std::string>{"None"});
    EXPECT_EQ(manager.GetNewNoteColor(), kColorBlack);
    EXPECT_EQ(manager.GetNewNoteType(), "");
}

TEST(OVScriptNoteMgrTest, StoredAsTheFramedKindsTheCurrentKindAndTheHiddenSwitch)
{
    OVScriptNoteMgr manager(nullptr);
    manager.GetNoteMarkers() = {MakeKind("A", '!', 1), MakeKind("B", '?', 2)};
    manager.SetCurrentNoteMarker(1);
    manager.SetScriptNotesHidden(true);
    manager.SetOmittedScenesHidden(true);
    const Bytes image = BinaryImage(manager);
    // The first length, 0x3E or 62, covers the count and both kinds: 4 + 2 * (4 + 25). A kind
    // takes 25 bytes: 5 for its name, 4 each for marker and id, 12 for the colour. The current
    // index and the two-byte switch follow outside that frame.
    EXPECT_EQ(image, Hex("0000003E 00000002"
                         "00000019 00000001 41 00000021 00000001 00000000 00000000 00000000"
                         "00000019 00000001 42 0000003F 00000002 00000000 00000000 00000000"
                         "00000001 0001"));

    OVScriptNoteMgr read(nullptr);
    ReadBinary(read, image);
    ASSERT_EQ(read.GetNoteMarkers().size(), 2u);
    EXPECT_EQ(read.GetNoteMarkers()[1].GetName(), "B");
    EXPECT_EQ(read.GetNoteMarkers()[1].GetMarker(), '?');
    EXPECT_EQ(read.GetCurrentNoteMarker(), 1);
    EXPECT_TRUE(read.GetScriptNotesHidden());
    // The omitted-scene switch is a print job's, never stored.
    EXPECT_FALSE(read.GetOmittedScenesHidden());
}

TEST(OVScriptNoteMgrTest, TravelsThroughXMLAndKeepsDefaultsForMissingFields)
{
    // The kinds' own values carry no keys; the XML format writes them itself.
    OVScriptNoteMgr manager(nullptr);
    manager.SetScriptNotesHidden(true);
    OVScriptNoteMgr read(nullptr);
    XMLRoundTrip(manager, read);
    EXPECT_TRUE(read.GetNoteMarkers().empty());
    EXPECT_TRUE(read.GetScriptNotesHidden());

    OVScriptNoteMgr older(nullptr);
    // A frame of four bytes holding a count of zero, and nothing after it. The current kind and
    // the switch are missing and keep their defaults.
    ReadBinary(older, Hex("00000004 00000000"));
    EXPECT_EQ(older.GetCurrentNoteMarker(), 0);
    EXPECT_FALSE(older.GetScriptNotesHidden());

    OVScriptNoteMgr refused(nullptr);
    // The count claims 0x7FFFFFFF kinds while four bytes remain in the frame, so reading must fail
    // as corrupted.
    ExpectCorrupted([&] { ReadBinary(refused, Hex("00000008 7FFFFFFF 00000000")); });
}

TEST(OVScriptNoteMgrTest, OnlyAnExistingKindBecomesCurrent)
{
    OVScriptNoteMgr manager(nullptr);
    manager.GetNoteMarkers() = {MakeKind("A", '!', 1), MakeKind("B", '?', 2)};
    // With two kinds the valid indices are 0 and 1. The value 2 is one past the end, and a refused
    // index leaves the current one alone.
    for (int index : {2, -1, 5})
        manager.SetCurrentNoteMarker(index);
    EXPECT_EQ(manager.GetCurrentNoteMarker(), 0);
    manager.SetCurrentNoteMarker(1);
    EXPECT_EQ(manager.GetCurrentNoteMarker(), 1);
}

} // namespace
