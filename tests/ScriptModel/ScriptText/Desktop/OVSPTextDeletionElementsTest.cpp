// Deletions through the script text's keys keep every surviving paragraph's
// element: two paragraphs joined keep the first one's element unless the
// first was emptied up to its start (then the second's), and a paragraph the
// deletion did not touch never changes.

#include "OMUserLiason.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBackspace = 0x20005;
constexpr int kForwardDelete = 0x20006;
constexpr int kHeading = OVElement::kSceneHeadingType;
constexpr int kAction = OVElement::kActionType;
constexpr int kCue = OVElement::kCharacterType;
constexpr int kWrylie = OVElement::kParentheticalType;
constexpr int kLine = OVElement::kDialogueType;
constexpr int kTransition = OVElement::kTransitionType;

using Paragraphs = std::vector<std::pair<int, std::string>>;

// The text and each paragraph's element.
struct Snapshot
{
    std::string mText;
    std::vector<int> mTypes;
    bool operator==(const Snapshot&) const = default;
};

class OVSPTextDeletionElementsTest : public ScriptTest
{
protected:
    OVSPTextDeletionElementsTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        OVUserLiason::SetInstance(new OMUserLiason([this] { ++mBeeps; }));
    }
    ~OVSPTextDeletionElementsTest() override { OVUserLiason::SetInstance(new OMUserLiason()); }

    void Build(const Paragraphs& paragraphs)
    {
        SetParagraphs(mScript, paragraphs);
        mText.SetSelectionRange(OVRangeSpec(0, 0), false);
        mUndo.Clear();
        mBeeps = 0;
    }

    void Press(const OVKey& key)
    {
        OVKeyEvent event(false, false, false, 0, key);
        mText.KeyDown(event);
    }

    Snapshot Take() { return {Text(mText), Types(mScript)}; }

    // The index of the paragraph holding the offset.
    int ParagraphIndex(std::int32_t offset) const
    {
        int index = 0;
        for (std::int32_t start = 0; start < mText.GetTextLength();) {
            const std::int32_t end = std::max(mText.GetParagraphRange(start).mEnd, start + 1);
            if (offset < end)
                return index;
            start = end;
            ++index;
        }
        return index;
    }

    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
    int mBeeps = 0;
};

// The roads a writer reported: each leaves the neighbours their elements.
TEST_F(OVSPTextDeletionElementsTest, DeletingAnEmptyParagraphOrWholeParagraphsKeepsTheNeighbours)
{
    struct Case
    {
        const char* mName;
        Paragraphs mScript;
        std::int32_t mStart;
        std::int32_t mEnd;
        int mKey;
        const char* mText;
        std::vector<int> mTypes;
    };
    const std::vector<Case> cases{
        {"BackSpace in the empty paragraph after a speech",
         {{kCue, "BOB"}, {kLine, "Hi there."}, {kAction, ""}},
         14,
         14,
         kBackspace,
         "BOB\rHi there.\r",
         {kCue, kLine}},
        {"BackSpace in the empty paragraph after an action",
         {{kAction, "Rain."}, {kCue, ""}, {kCue, "BOB"}},
         6,
         6,
         kBackspace,
         "Rain.\rBOB\r",
         {kAction, kCue}},
        {"BackSpace in the empty paragraph after a wrylie",
         {{kCue, "BOB"}, {kWrylie, "(quiet)"}, {kLine, ""}},
         12,
         12,
         kBackspace,
         "BOB\r(quiet)\r",
         {kCue, kWrylie}},
        {"BackSpace in the empty paragraph after a transition",
         {{kTransition, "CUT TO:"}, {kHeading, ""}},
         8,
         8,
         kBackspace,
         "CUT TO:\r",
         {kTransition}},
        {"Delete in an empty paragraph above a cue",
         {{kAction, "Rain."}, {kAction, ""}, {kCue, "BOB"}, {kLine, "Hi."}},
         6,
         6,
         kForwardDelete,
         "Rain.\rBOB\rHi.\r",
         {kAction, kCue, kLine}},
        {"a scene deleted from its heading up to the next cue",
         {{kHeading, "INT. HALL"}, {kAction, "Rain."}, {kCue, "BOB"}, {kLine, "Hi."}},
         0,
         16,
         kBackspace,
         "BOB\rHi.\r",
         {kCue, kLine}},
        {"from a heading into the middle of an action",
         {{kHeading, "INT. HALL"}, {kAction, "Rain falls."}, {kCue, "BOB"}},
         0,
         15,
         kBackspace,
         "falls.\rBOB\r",
         {kAction, kCue}},
        {"from the middle of a heading into a speech",
         {{kHeading, "INT. HALL"}, {kCue, "BOB"}, {kLine, "Hi there."}},
         4,
         17,
         kForwardDelete,
         "INT.there.\r",
         {kHeading}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Build(c.mScript);
        mText.SetSelectionRange(OVRangeSpec(c.mStart, c.mEnd), false);
        Press(OVKey(c.mKey));
        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(Types(mScript), c.mTypes);
        EXPECT_EQ(mBeeps, 0);
        // One step, and Undo gives the script back as it was.
        EXPECT_EQ(mUndo.GetUndoCount(), 1);
        mUndo.Undo();
        std::string before;
        std::vector<int> types;
        for (const auto& [type, text] : c.mScript) {
            before += text + "\r";
            types.push_back(type);
        }
        EXPECT_EQ(Text(mText), before);
        EXPECT_EQ(Types(mScript), types);
    }
}

// A two-page script walked by seeded random keys: letters, Return,
// BackSpace and Delete at paragraph edges and over selections across
// elements, and Undo. After every key each paragraph the key did not touch
// keeps its element and a joined paragraph takes the rule's element; every
// Undo gives back the script before the step it undoes, and undoing
// everything gives back the start. ORVANE_WALK_STEPS sets a longer walk.
TEST_F(OVSPTextDeletionElementsTest, ARandomWalkOfEditsKeepsTheElementsOfUntouchedParagraphs)
{
    Paragraphs script;
    const std::vector<std::pair<int, std::string>> scene{
        {kHeading, "INT. KITCHEN - NIGHT"},
        {kAction, "Rain beats on the window. Anna stirs a pot of soup."},
        {kCue, "ANNA"},
        {kWrylie, "(without looking)"},
        {kLine, "You are late again."},
        {kCue, "TOM"},
        {kLine, "The bus never came."},
        {kAction, ""},
        {kTransition, "CUT TO:"},
    };
    for (int i = 0; i < 7; ++i)
        script.insert(script.end(), scene.begin(), scene.end());
    Build(script);
    ASSERT_GE(mText.GetPageCount(true), 2);
    const Snapshot start = Take();

    int steps = 1500;
    if (const char* env = std::getenv("ORVANE_WALK_STEPS"))
        steps = std::max(1, std::atoi(env));
    std::mt19937 random(145);
    const auto pick = [&random](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(std::max(below, 1)));
    };
    // The script before each undoable step, the most recent last.
    std::vector<Snapshot> history;

    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const Snapshot before = Take();
        const int count = mUndo.GetUndoCount();
        const std::int32_t length = mText.GetTextLength();
        const int kind = pick(10);
        if (kind == 0 && mUndo.CanUndo()) {
            mUndo.Undo();
            ASSERT_FALSE(history.empty());
            ASSERT_EQ(Take(), history.back());
            history.pop_back();
            continue;
        }

        // A caret at a paragraph edge, or a selection of up to a few
        // paragraphs.
        std::int32_t from = pick(length);
        std::int32_t to = from;
        const OVGenericRange<int> paragraph = mText.GetParagraphTextRange(from);
        if (kind < 7)
            from = to = pick(2) == 0 ? paragraph.mStart : paragraph.mEnd;
        else
            to = std::min(length, from + 1 + pick(120));
        mText.SetSelectionRange(OVRangeSpec(from, to), false);
        enum Action
        {
            kLetter,
            kReturn,
            kBack,
            kForward
        };
        Action action = static_cast<Action>(pick(4));
        if (action == kReturn && length > 6000)
            action = kBack;
        const int beeps = mBeeps;
        if (action == kLetter)
            Press(OVKey(std::string(1, static_cast<char>('a' + pick(26)))));
        else if (action == kReturn)
            Press(OVKey(OVKey::kEnterKey));
        else
            Press(OVKey(action == kBack ? kBackspace : kForwardDelete));
        const Snapshot after = Take();

        const int added = mUndo.GetUndoCount() - count;
        ASSERT_GE(added, 0);
        ASSERT_LE(added, 1) << "one key is one undo step";
        if (added == 1)
            history.push_back(before);
        if (mBeeps != beeps || after == before)
            continue;

        // The range a deletion takes: with a caret BackSpace takes the
        // character before it and Delete the one after it; Return deletes
        // nothing.
        if (from == to && action == kBack)
            from = std::max(from - 1, 0);
        if (from == to && action == kForward)
            to = std::min(to + 1, length);
        if (action == kReturn)
            to = from;
        // A selection ending in a paragraph's return keeps that return when
        // a letter replaces it, or when a deletion starts inside a
        // paragraph.
        const bool fromStart = from == 0 || before.mText[from - 1] == '\r';
        if (to - from > 1 && to < length && before.mText[to - 1] == '\r' &&
            (action == kLetter || !fromStart))
            to -= 1;
        const auto indexOf = [&before](std::int32_t offset) {
            return static_cast<int>(
                std::count(before.mText.begin(), before.mText.begin() + offset, '\r'));
        };
        const auto shown = [](const std::string& text) {
            std::string out = text;
            std::replace(out.begin(), out.end(), '\r', '|');
            return out;
        };
        SCOPED_TRACE("key " + std::to_string(action) + " over [" + std::to_string(from) + ", " +
                     std::to_string(to) + ") of \"" +
                     shown(before.mText.substr(std::max(from - 40, 0),
                                               std::min<std::size_t>(to - from + 80, 400))) +
                     "\" from " + std::to_string(std::max(from - 40, 0)));
        const int first = indexOf(from);
        // The paragraph holding the first byte after the range; when the
        // range ends at a paragraph start that paragraph keeps its element
        // whichever way it survives.
        const int last = indexOf(to);
        const auto n = static_cast<int>(before.mTypes.size());
        const auto m = static_cast<int>(after.mTypes.size());
        for (int i = 0; i < std::min(first, m); ++i)
            ASSERT_EQ(after.mTypes[i], before.mTypes[i]) << "paragraph " << i << " before";
        for (int i = last + 1; i < n; ++i) {
            const int j = m - (n - i);
            ASSERT_GE(j, 0);
            ASSERT_EQ(after.mTypes[j], before.mTypes[i]) << "paragraph " << i << " after";
        }
        if (first >= m || first >= n)
            continue;
        const bool headEmpty = from == 0 || before.mText[from - 1] == '\r';
        if (from == to || !headEmpty) {
            ASSERT_EQ(after.mTypes[first], before.mTypes[first]) << "the paragraph edited";
        } else if (last < n) {
            ASSERT_EQ(after.mTypes[first], before.mTypes[last]) << "the paragraph joined";
        }
    }

    while (mUndo.CanUndo())
        mUndo.Undo();
    EXPECT_EQ(Take(), start);
}

} // namespace
