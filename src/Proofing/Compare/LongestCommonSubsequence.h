#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One longest common subsequence of two sequences of keyed elements (any
// type with a string mKey), by the threshold method: the second sequence's
// elements are numbered into classes by key, each class keeps its ascending
// positions, and one row per length records, along the first sequence,
// where the smallest reachable end position in the second drops. Keys
// match as whole strings, byte for byte.
//
// The answer holds copies of first-sequence elements in their order. Where
// several subsequences are longest, at every length it takes the element
// that ends latest in the first sequence: what the script compare's gaps
// are built around.
//
// A row is stored as its non-zero entries only: two long sequences with
// few matches would otherwise cost (length + 1) x (first size + 1)
// integers. Memory that still runs out throws std::bad_alloc.
namespace LongestCommonSubsequenceDetail {

// One non-zero threshold entry: a 1-based position in the first sequence
// and the 1-based position in the second that a subsequence of the row's
// length ending there reaches at the earliest.
struct Entry
{
    int mFirst;
    int mSecond;
};
using Row = std::vector<Entry>;

// Class numbers from 1 in the order keys first occur in the second
// sequence.
template <class Element> std::map<std::string, int> NumberClasses(const std::deque<Element>& second)
{
    std::map<std::string, int> classes;
    int next = 1;
    for (const Element& element : second)
        if (classes.emplace(element.mKey, next).second)
            ++next;
    return classes;
}

// positions[c]: 0, then the 1-based positions of class c in the second
// sequence, ascending; class 0 (keys the second lacks) holds 0, 0.
template <class Element>
std::vector<std::vector<int>> CollectPositions(const std::deque<Element>& second,
                                               const std::map<std::string, int>& classes)
{
    std::vector<std::vector<int>> positions(classes.size() + 1, std::vector<int>{0});
    positions[0].push_back(0);
    int j = 1;
    for (const Element& element : second)
        positions[classes.at(element.mKey)].push_back(j++);
    return positions;
}

// Rows 1..L after the empty row 0; L is rows.size() - 1.
template <class Element>
std::vector<Row> ComputeThresholdRows(const std::map<std::string, int>& classes,
                                      const std::vector<std::vector<int>>& positions,
                                      const std::deque<Element>& first, std::size_t secondSize)
{
    const int firstSize = static_cast<int>(first.size());
    // Each first-sequence element's class, looked up once.
    std::vector<int> classOf(first.size() + 1, 0);
    for (int i = 1; i <= firstSize; ++i) {
        const auto found = classes.find(first[static_cast<std::size_t>(i - 1)].mKey);
        classOf[static_cast<std::size_t>(i)] = found == classes.end() ? 0 : found->second;
    }

    std::vector<Row> rows(1);
    std::vector<int> cursor(positions.size());
    int start = 0;
    while (true) {
        const Row& previous = rows.back();
        for (std::size_t c = 1; c < positions.size(); ++c)
            cursor[c] = static_cast<int>(positions[c].size()) - 1;
        cursor[0] = 1;
        // The threshold at i is the last entry of the previous row before
        // i; the scan starts at that row's first entry (row 0: nothing, 0).
        std::size_t next = 0;
        int threshold = 0;
        if (!previous.empty()) {
            threshold = previous.front().mSecond;
            next = 1;
        }
        Row row;
        int rowMin = static_cast<int>(secondSize) + 1;
        int rowStart = start;
        for (int i = start + 1; i <= firstSize; ++i) {
            const std::size_t c = static_cast<std::size_t>(classOf[static_cast<std::size_t>(i)]);
            const std::vector<int>& at = positions[c];
            int& k = cursor[c];
            while (at[static_cast<std::size_t>(k - 1)] > threshold)
                --k;
            const int j = at[static_cast<std::size_t>(k)];
            if (j < rowMin && j > threshold) {
                if (row.empty())
                    rowStart = i;
                row.push_back({i, j});
                rowMin = j;
            }
            if (next < previous.size() && previous[next].mFirst == i)
                threshold = previous[next++].mSecond;
            // With the threshold fixed from here on, no later position can
            // lie between it and the row's smallest entry.
            if (next == previous.size() && rowMin <= threshold + 1)
                break;
        }
        if (row.empty())
            break;
        start = rowStart;
        row.shrink_to_fit();
        rows.push_back(std::move(row));
    }
    return rows;
}

// From the longest row down, the latest entry before the one taken for the
// next length.
template <class Element>
void TraceBack(const std::vector<Row>& rows, const std::deque<Element>& first,
               std::deque<Element>& common)
{
    int before = static_cast<int>(first.size()) + 1;
    for (std::size_t a = rows.size() - 1; a > 0; --a) {
        const Row& row = rows[a];
        for (auto entry = row.rbegin(); entry != row.rend(); ++entry) {
            if (entry->mFirst < before) {
                before = entry->mFirst;
                common.push_front(first[static_cast<std::size_t>(before - 1)]);
                break;
            }
        }
    }
}

} // namespace LongestCommonSubsequenceDetail

// Fills the empty `common`; always answers true.
template <class Element>
bool LongestCommonSubsequence(const std::deque<Element>& first, const std::deque<Element>& second,
                              std::deque<Element>& common)
{
    namespace detail = LongestCommonSubsequenceDetail;
    const std::map<std::string, int> classes = detail::NumberClasses(second);
    const std::vector<std::vector<int>> positions = detail::CollectPositions(second, classes);
    const std::vector<detail::Row> rows =
        detail::ComputeThresholdRows(classes, positions, first, second.size());
    if (rows.size() > 1)
        detail::TraceBack(rows, first, common);
    return true;
}
