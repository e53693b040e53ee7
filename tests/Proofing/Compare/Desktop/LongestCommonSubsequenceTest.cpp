/*
 * Checks LongestCommonSubsequence by the places, in the first sequence, of the elements it picks,
 * so a result of the right length with the wrong picks still fails. Common turns keys into Keyed
 * elements, runs the function and returns those places; the fixed cases, the short random ones and
 * the long pair all go through it. The random cases are judged against ReferenceCommon, a slower
 * table method that must make the same choice among equally long answers.
 */
#include "LongestCommonSubsequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// An element known by its place in the first sequence.
struct Keyed
{
    std::string mKey;
    // Takes no part in matching: the same key at unlike places must still pair up, and the place
    // then tells which copy was taken.
    int mIndex;
};

std::deque<Keyed> Sequence(const std::vector<std::string>& keys)
{
    std::deque<Keyed> sequence;
    for (const std::string& key : keys)
        sequence.push_back({key, static_cast<int>(sequence.size())});
    return sequence;
}

std::vector<int> Indexes(const std::deque<Keyed>& common)
{
    std::vector<int> indexes;
    for (const Keyed& element : common)
        indexes.push_back(element.mIndex);
    return indexes;
}

std::vector<int> Common(const std::vector<std::string>& first,
                        const std::vector<std::string>& second)
{
    std::deque<Keyed> common;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return.
    EXPECT_TRUE(LongestCommonSubsequence(Sequence(first), Sequence(second), common));
    return Indexes(common);
}

TEST(LongestCommonSubsequenceTest, TakesTheLatestElementAtEveryLength)
{
    struct Case
    {
        const char* mName;
        std::vector<std::string> mFirst;
        std::vector<std::string> mSecond;
        std::vector<int> mCommon;
    };
    const Case cases[] = {
        {"swapped: the later of the first", {"a", "b"}, {"b", "a"}, {1}},
        {"repeated: the first x", {"x", "x"}, {"x"}, {0}},
        {"one differing", {"a", "b", "c"}, {"a", "x", "c"}, {0, 2}},
        {"empty second", {"a", "b"}, {}, {}},
        {"empty first", {}, {"a", "b"}, {}},
        {"identical distinct keys", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {0, 1, 2, 3}},
        {"case counts", {"Word"}, {"word"}, {}},
        {"a trailing blank counts", {"word "}, {"word"}, {}},
        {"nothing shared", {"a", "b"}, {"c", "d"}, {}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Common(each.mFirst, each.mSecond), each.mCommon) << each.mName;
}

// A plain reference that keeps every threshold row whole: T[k][i] is the
// smallest end in the second sequence of a common subsequence of length k
// within the first i elements; A[i] ends length k where T[k] drops.
std::vector<int> ReferenceCommon(const std::vector<std::string>& a,
                                 const std::vector<std::string>& b)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    const int none = std::numeric_limits<int>::max();
    // Row 0 is all zeros: the empty subsequence ends before the second sequence begins, so a
    // search for length 1 starts at place 1.
    std::vector<std::vector<int>> t{std::vector<int>(static_cast<std::size_t>(n) + 1, 0)};
    while (true) {
        // Bound afresh on each turn, since the push_back below may move the rows and leave an
        // older reference dangling.
        const std::vector<int>& previous = t.back();
        std::vector<int> row(static_cast<std::size_t>(n) + 1, none);
        for (int i = 1; i <= n; ++i) {
            int j = none;
            // Skipping none also keeps the + 1 from overflowing the largest int.
            if (previous[static_cast<std::size_t>(i - 1)] != none)
                for (int p = previous[static_cast<std::size_t>(i - 1)] + 1; p <= m; ++p)
                    if (b[static_cast<std::size_t>(p - 1)] == a[static_cast<std::size_t>(i - 1)]) {
                        j = p;
                        break;
                    }
            row[static_cast<std::size_t>(i)] = std::min(row[static_cast<std::size_t>(i - 1)], j);
        }
        // A row never rises from left to right, so its last entry is its smallest; if that is
        // none, no subsequence of this length exists.
        if (row[static_cast<std::size_t>(n)] == none)
            break;
        t.push_back(row);
    }
    std::vector<int> common;
    // Walks from the longest length down, each time staying left of the element just taken. For a
    // b against b a, row 1 is none, 2, 1: the last drop is at i = 2, which gives index 1.
    int before = n + 1;
    for (std::size_t k = t.size() - 1; k > 0; --k)
        for (int i = before - 1; i >= 1; --i)
            if (t[k][static_cast<std::size_t>(i)] < t[k][static_cast<std::size_t>(i - 1)]) {
                common.insert(common.begin(), i - 1);
                before = i;
                break;
            }
    return common;
}

TEST(LongestCommonSubsequenceTest, SmallRandomSequencesMatchThePlainReference)
{
    // The fixed seed repeats the same rounds on each run with the same library; four letters over
    // at most twelve places make repeated keys common.
    std::mt19937 random(20261215);
    for (int round = 0; round < 400; ++round) {
        std::uniform_int_distribution<int> length(0, 12);
        std::uniform_int_distribution<int> letter(0, 3);
        std::vector<std::string> a(static_cast<std::size_t>(length(random)));
        std::vector<std::string> b(static_cast<std::size_t>(length(random)));
        for (std::string& key : a)
            key = std::string(1, static_cast<char>('a' + letter(random)));
        for (std::string& key : b)
            key = std::string(1, static_cast<char>('a' + letter(random)));
        const std::vector<int> common = Common(a, b);
        ASSERT_EQ(common, ReferenceCommon(a, b)) << "round " << round;
        // Copies of first-sequence elements, in order, matching in the
        // second as a subsequence.
        std::size_t at = 0;
        for (const int index : common) {
            // Moving on past each match keeps one element of the second sequence from serving two
            // picks.
            while (at < b.size() && b[at] != a[static_cast<std::size_t>(index)])
                ++at;
            ASSERT_LT(at, b.size()) << "round " << round;
            ++at;
        }
    }
}

// Stored whole, the rows of two identical 20,000-word sequences would take
// 20,001 x 20,001 integers.
TEST(LongestCommonSubsequenceTest, TwoLongSequencesNeedOnlyTheirEntries)
{
    std::vector<std::string> words;
    // The keys all differ, so the full list of indexes is the one right answer.
    for (int i = 0; i < 20000; ++i)
        words.push_back("word" + std::to_string(i) + " ");
    const std::vector<int> common = Common(words, words);
    // Must stop the test on failure, as front and back of an empty vector are undefined.
    ASSERT_EQ(common.size(), words.size());
    EXPECT_EQ(common.front(), 0);
    EXPECT_EQ(common.back(), 19999);
}

} // namespace
