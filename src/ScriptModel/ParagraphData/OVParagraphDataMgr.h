#pragma once

#include "OVAbstractParagraphDataMgr.h"
#include "OVAbstractParagraphRun.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Keeps the paragraph runs of one text, of one run class T, in text order
// and in step with the text: after an edit the run at the change is fitted
// to its paragraph again and the runs after it move with the text.
//
// Every answer is the one a walk over all runs in vector order gives. Runs
// normally stand in order (starts and ends rising, open-ended runs only at
// the back), and then the searches halve instead of walking; the manager
// knows that order from its own edits and from the count of range changes
// every run reports, so a run moved by a caller or read damaged from a file
// sends it back to the walks until the order holds again. When moreover
// every run holds exactly its paragraph, a deletion fits again only the
// runs around it: the others keep their paragraphs and just move.
template <class T> class OVParagraphDataMgr : public OVAbstractParagraphDataMgr
{
public:
    OVParagraphDataMgr() = default;
    ~OVParagraphDataMgr() override = default;

    void TextChanged(std::int32_t delta, std::int32_t position) override
    {
        if (mParagraphRunVector.empty())
            return;
        Sync();
        if (delta > 0)
            TextInserted(delta, position);
        else
            TextDeleted(position, Shifted(position, -static_cast<long long>(delta)));
        mSeenChanges = OVAbstractParagraphRun::RangeChangeCount();
    }

    // Every run is fitted to the paragraph its start now lies in, once for
    // all the deletions; the user data of the runs holding a deletion moves
    // as each deletion on its own would move it, the last first.
    void TextsDeleted(const std::vector<std::int32_t>& offsets, std::int32_t length) override
    {
        if (mParagraphRunVector.empty() || offsets.empty())
            return;
        Sync();
        // Where each deletion started in the text before any of them.
        std::vector<long long> starts(offsets.size());
        for (std::size_t k = 0; k < offsets.size(); ++k)
            starts[k] = offsets[k] + static_cast<long long>(length) * static_cast<long long>(k);
        const auto now = [&](long long before) {
            const auto k = static_cast<std::size_t>(
                std::upper_bound(starts.begin(), starts.end(), before) - starts.begin());
            if (k == 0)
                return static_cast<int>(std::clamp<long long>(before, INT_MIN, INT_MAX));
            if (before < starts[k - 1] + length)
                return offsets[k - 1];
            return static_cast<int>(std::clamp<long long>(before - static_cast<long long>(length) *
                                                                       static_cast<long long>(k),
                                                          INT_MIN, INT_MAX));
        };
        const auto inside = [&](const T& run) {
            const OVGenericRange<int> range = run.GetRange();
            const auto k = static_cast<std::size_t>(
                std::upper_bound(starts.begin(), starts.end(), range.mStart) - starts.begin());
            return !run.IsOpenEnded() && k > 0 && range.mStart >= starts[k - 1] &&
                   range.mEnd <= starts[k - 1] + length;
        };
        mParagraphRunVector.erase(
            std::remove_if(mParagraphRunVector.begin(), mParagraphRunVector.end(), inside),
            mParagraphRunVector.end());
        for (T& run : mParagraphRunVector)
            UpdateRunRange(run, false, 0, now(run.GetRange().mStart));
        for (std::size_t k = offsets.size(); k-- > 0;)
            for (const std::reference_wrapper<T> run : RunsHolding(offsets[k]))
                run.get().ShiftUserData(-length, offsets[k]);
        mParagraphRunVector.erase(
            std::unique(mParagraphRunVector.begin(), mParagraphRunVector.end(),
                        [](const T& a, const T& b) { return a.GetRange() == b.GetRange(); }),
            mParagraphRunVector.end());
        CheckAll(true);
        mSeenChanges = OVAbstractParagraphRun::RangeChangeCount();
    }

    // After the engine inserted length characters at each of the offsets
    // (ascending, each in the text as it stood after the insertions before
    // it): the same as each insertion told in turn, but the runs after an
    // insertion are moved once for all the insertions before them, not once
    // per insertion.
    void TextsInserted(const std::vector<std::int32_t>& offsets, std::int32_t length) override
    {
        if (mParagraphRunVector.empty() || offsets.empty())
            return;
        Sync();
        // Runs from `pending` on still lack `shift`; every run before it is
        // where the insertions so far have put it.
        std::size_t pending = mParagraphRunVector.size();
        long long shift = 0;
        bool clamped = false;
        const auto settle = [&](std::size_t end) {
            for (; pending < end; ++pending)
                clamped = MoveRun(pending, shift) || clamped;
        };
        std::size_t changed = 0;
        for (std::size_t k = 0; k < offsets.size(); ++k) {
            const int position = offsets[k];
            const std::size_t count = mParagraphRunVector.size();
            const bool inOrder = mOrdered && !clamped && (k == 0 || offsets[k - 1] < position);
            // The run the insertion went into: the first that ends after
            // it, walked to from the last one (runs in order, insertions
            // rising).
            if (inOrder) {
                if (k == 0 || changed >= count)
                    changed = EndsAtOrBefore(position);
                for (;; ++changed) {
                    if (changed == count)
                        break;
                    if (changed >= pending)
                        settle(changed + 1);
                    const T& run = mParagraphRunVector[changed];
                    if (run.IsOpenEnded() || run.GetRange().mEnd > position)
                        break;
                }
            }
            if (!inOrder || changed == count || mParagraphRunVector[changed].IsOpenEnded()) {
                // Past every run, among open-ended ones or out of order:
                // told on its own, as one insertion is.
                settle(count);
                shift = 0;
                TextInserted(length, position);
                changed = count;
                continue;
            }
            T& run = mParagraphRunVector[changed];
            UpdateRunRange(run, true, length, position);
            run.ShiftUserData(length, position);
            if (changed + 1 < count) {
                // With nothing owed, the runs owed from here on are only
                // those after this insertion.
                if (shift == 0)
                    pending = std::min(pending, changed + 1);
                settle(changed + 2);
                if (mParagraphRunVector[changed + 1].GetRange().mStart <= position)
                    mFitted = false;
                clamped = MoveRun(changed + 1, length) || clamped;
            }
            shift += length;
            CheckAround(changed, changed + 1, true);
            CheckEndingAt(changed, position);
        }
        settle(mParagraphRunVector.size());
        // Each insertion was fitted in a text that already held the ones told
        // after it, so a run can miss its paragraph where no single insertion
        // shows it: the runs are not known to hold their paragraphs.
        CheckAll(false);
        mSeenChanges = OVAbstractParagraphRun::RangeChangeCount();
    }

    // Without runs -1. By end: the first run that ends after the position
    // (the number of runs when none does). Otherwise the last run that
    // starts at or before it (-1 when the first starts after it).
    int GetRunIndex(std::int32_t position, bool byEnd) override
    {
        if (mParagraphRunVector.empty())
            return -1;
        Sync();
        if (byEnd)
            return static_cast<int>(EndsAtOrBefore(position));
        return static_cast<int>(StartsAtOrBefore(position)) - 1;
    }

    // The copy is made before the run is placed, so data of another run
    // class (std::bad_cast) leaves the runs as they were.
    void SetRunData(const OVAbstractParagraphRun& data, std::int32_t offset) override
    {
        T run;
        run = data;
        Sync();
        UpdateRunRange(run, false, 0, offset);
        const std::size_t index = EndsAtOrBefore(offset);
        mParagraphRunVector.insert(mParagraphRunVector.begin() + index, run);
        CheckAround(index, index + 1, true);
        mSeenChanges = OVAbstractParagraphRun::RangeChangeCount();
    }

    // After every leading run that ends at or before the position.
    T* InsertRunAt(std::int32_t position) override
    {
        Sync();
        const std::size_t index = EndsAtOrBefore(position);
        T* run = &*mParagraphRunVector.insert(mParagraphRunVector.begin() + index, T());
        // The caller gives the unset run its range next: only that run's
        // place is in doubt.
        mUnchecked = index;
        mSeenChanges = OVAbstractParagraphRun::RangeChangeCount();
        return run;
    }

    // The last run that starts at or before the position and holds it or is
    // open-ended.
    T* FindRunAt(std::int32_t position) override
    {
        Sync();
        if (!mOrdered) {
            T* found = nullptr;
            for (T& run : mParagraphRunVector) {
                const OVGenericRange<int> range = run.GetRange();
                if (range.mStart <= position && (run.IsOpenEnded() || range.mEnd > position))
                    found = &run;
            }
            return found;
        }
        // In order, the runs that end after the position follow the others,
        // and open-ended runs stand at the back.
        const std::size_t starting = StartsAtOrBefore(position);
        if (starting == 0)
            return nullptr;
        T& last = mParagraphRunVector[starting - 1];
        return last.IsOpenEnded() || last.GetRange().mEnd > position ? &last : nullptr;
    }

    // The runs that start in the range, and open-ended ones that start at or
    // after its start.
    std::vector<OVAbstractParagraphRun*> GetRunsInRange(const OVGenericRange<int>& range) override
    {
        Sync();
        std::vector<OVAbstractParagraphRun*> runs;
        std::size_t from = 0;
        if (mOrdered)
            from = StartsBefore(range.mStart);
        for (std::size_t i = from; i < mParagraphRunVector.size(); ++i) {
            T& run = mParagraphRunVector[i];
            const int start = run.GetRange().mStart;
            if (start >= range.mStart && (run.IsOpenEnded() || start < range.mEnd)) {
                runs.push_back(&run);
            } else if (mOrdered && start >= range.mEnd) {
                // The rest start later still: only open-ended ones count.
                const std::size_t open = FirstOpenEnded();
                for (std::size_t k = std::max(open, i + 1); k < mParagraphRunVector.size(); ++k)
                    runs.push_back(&mParagraphRunVector[k]);
                break;
            }
        }
        return runs;
    }

    T* GetRun(int index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= mParagraphRunVector.size())
            return nullptr;
        return &mParagraphRunVector[static_cast<std::size_t>(index)];
    }

    std::size_t GetRunCount() const { return mParagraphRunVector.size(); }

protected:
    // For a subclass that replaced the runs wholesale.
    void RunsReplaced()
    {
        mUnchecked = kNone;
        CheckAll(false);
        mSeenChanges = OVAbstractParagraphRun::RangeChangeCount();
    }

    // In text order; runs are moved, not copied, when others come and go, so
    // each keeps its own state.
    std::vector<T> mParagraphRunVector;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // An offset moved by a distance, held inside the int range: runs read
    // from a file may stand anywhere.
    static int Shifted(int value, long long distance)
    {
        return static_cast<int>(std::clamp<long long>(value + distance, INT_MIN, INT_MAX));
    }

    // Two neighbours in order: starts and ends rising, an open-ended run
    // followed only by open-ended ones.
    static bool InOrder(const T& a, const T& b)
    {
        const OVGenericRange<int> x = a.GetRange();
        const OVGenericRange<int> y = b.GetRange();
        return x.mStart <= y.mStart && x.mEnd <= y.mEnd && (!a.IsOpenEnded() || b.IsOpenEnded());
    }

    // Both orders checked over the whole vector; the runs are taken to hold
    // their paragraphs only when the caller has just fitted every one.
    void CheckAll(bool allFitted)
    {
        mOrdered = true;
        mFitted = allFitted;
        for (std::size_t i = 1; i < mParagraphRunVector.size() && mOrdered; ++i) {
            const T& a = mParagraphRunVector[i - 1];
            const T& b = mParagraphRunVector[i];
            mOrdered = InOrder(a, b);
            if (a.GetRange().mStart == b.GetRange().mStart)
                mFitted = false;
        }
        mFitted = mFitted && mOrdered;
    }

    // The runs in [first, last) changed while the others kept their order
    // and paragraphs: their neighbours are checked, and unless they were
    // just fitted, their paragraphs.
    void CheckAround(std::size_t first, std::size_t last, bool fitted = false)
    {
        if (!mOrdered)
            return;
        const std::size_t count = mParagraphRunVector.size();
        const std::size_t from = first > 0 ? first - 1 : 0;
        const std::size_t to = std::min(last + 1, count);
        for (std::size_t i = from; i + 1 < to && mOrdered; ++i) {
            const T& a = mParagraphRunVector[i];
            const T& b = mParagraphRunVector[i + 1];
            mOrdered = InOrder(a, b);
            if (a.GetRange().mStart == b.GetRange().mStart)
                mFitted = false;
        }
        for (std::size_t i = first; i < last && i < count && mFitted && !fitted; ++i)
            mFitted = HoldsItsParagraph(mParagraphRunVector[i]);
        mFitted = mFitted && mOrdered;
    }

    // Brings the known order up to date with the range changes made since
    // this manager last looked: one change to one of its own runs is checked
    // in place, anything else from scratch.
    void Sync()
    {
        const std::uint64_t changes = OVAbstractParagraphRun::RangeChangeCount();
        std::size_t unchecked = mUnchecked;
        mUnchecked = kNone;
        if (changes != mSeenChanges) {
            const OVAbstractParagraphRun* last = OVAbstractParagraphRun::LastRangeChanged();
            const std::size_t changed = IndexOf(last);
            const bool one = changes == mSeenChanges + 1;
            mSeenChanges = changes;
            // One change to a run elsewhere leaves these as they were.
            if (one && changed != kNone && (unchecked == kNone || unchecked == changed))
                unchecked = changed;
            else if (!one || changed != kNone) {
                CheckAll(false);
                return;
            }
        }
        if (unchecked != kNone)
            CheckAround(unchecked, unchecked + 1);
    }

    std::size_t IndexOf(const OVAbstractParagraphRun* run) const
    {
        if (!run || mParagraphRunVector.empty())
            return kNone;
        const auto address = reinterpret_cast<std::uintptr_t>(run);
        const auto first = reinterpret_cast<std::uintptr_t>(
            static_cast<const OVAbstractParagraphRun*>(mParagraphRunVector.data()));
        if (address < first)
            return kNone;
        const std::size_t index = (address - first) / sizeof(T);
        if (index >= mParagraphRunVector.size() ||
            static_cast<const OVAbstractParagraphRun*>(&mParagraphRunVector[index]) != run)
            return kNone;
        return index;
    }

    // The number of leading runs for which the test holds, by halving when
    // the runs are in order.
    template <class Test> std::size_t Leading(Test test) const
    {
        if (mOrdered)
            return static_cast<std::size_t>(
                std::partition_point(mParagraphRunVector.begin(), mParagraphRunVector.end(), test) -
                mParagraphRunVector.begin());
        std::size_t i = 0;
        while (i < mParagraphRunVector.size() && test(mParagraphRunVector[i]))
            ++i;
        return i;
    }

    std::size_t EndsAtOrBefore(int position) const
    {
        return Leading([position](const T& run) { return run.GetRange().mEnd <= position; });
    }

    std::size_t StartsAtOrBefore(int position) const
    {
        return Leading([position](const T& run) { return run.GetRange().mStart <= position; });
    }

    std::size_t StartsBefore(int position) const
    {
        return Leading([position](const T& run) { return run.GetRange().mStart < position; });
    }

    // In order only.
    std::size_t FirstOpenEnded() const
    {
        return Leading([](const T& run) { return !run.IsOpenEnded(); });
    }

    // The run that the new characters went into: the first that ends after
    // them, or an open-ended one that starts right there.
    std::size_t InsertionRun(int position) const
    {
        if (!mOrdered) {
            for (std::size_t i = 0; i < mParagraphRunVector.size(); ++i) {
                const T& run = mParagraphRunVector[i];
                if (run.GetRange().mEnd > position ||
                    (run.IsOpenEnded() && run.GetRange().mStart == position))
                    return i;
            }
            return mParagraphRunVector.size();
        }
        const std::size_t ending = EndsAtOrBefore(position);
        std::size_t open = FirstOpenEnded();
        if (open < ending) {
            // Open-ended runs start in rising order too.
            const auto from = mParagraphRunVector.begin() + static_cast<std::ptrdiff_t>(open);
            open = static_cast<std::size_t>(
                std::partition_point(
                    from, mParagraphRunVector.begin() + ending,
                    [position](const T& run) { return run.GetRange().mStart < position; }) -
                mParagraphRunVector.begin());
            if (open < ending && mParagraphRunVector[open].GetRange().mStart == position)
                return open;
        }
        return ending;
    }

    // Moves the run by the distance; answers whether an end was held inside
    // the int range.
    bool MoveRun(std::size_t index, long long distance)
    {
        if (distance == 0)
            return false;
        CountRunsMoved(1);
        T& run = mParagraphRunVector[index];
        const OVGenericRange<int> range = run.GetRange();
        const bool clamped = range.mEnd > INT_MAX - distance || range.mStart > INT_MAX - distance;
        run.SetRange({Shifted(range.mStart, distance), Shifted(range.mEnd, distance)});
        return clamped;
    }

    // Runs that end at the insertion hold their paragraphs still unless the
    // text ran on from there without a paragraph end.
    void CheckEndingAt(std::size_t before, int position)
    {
        for (std::size_t i = before; i > 0 && mFitted; --i) {
            const T& run = mParagraphRunVector[i - 1];
            if (run.GetRange().mEnd < position)
                break;
            mFitted = HoldsItsParagraph(run);
        }
    }

    void TextInserted(std::int32_t delta, std::int32_t position)
    {
        // Past every run, the last run is fitted again and nothing else moves.
        const std::size_t changed = InsertionRun(position);
        const std::size_t count = mParagraphRunVector.size();
        if (changed == count) {
            T& last = mParagraphRunVector.back();
            UpdateRunRange(last, true, 0, position);
            last.ShiftUserData(delta, position);
            CheckAround(count - 1, count, true);
            CheckEndingAt(count - 1, position);
            return;
        }
        T& run = mParagraphRunVector[changed];
        UpdateRunRange(run, true, delta, position);
        run.ShiftUserData(delta, position);
        // A later run starting at the insertion was pushed off its
        // paragraph's start.
        if (changed + 1 < count && mParagraphRunVector[changed + 1].GetRange().mStart <= position)
            mFitted = false;
        bool clamped = false;
        for (std::size_t i = changed + 1; i < count; ++i)
            clamped = MoveRun(i, delta) || clamped;
        if (clamped) {
            CheckAll(false);
            return;
        }
        CheckAround(changed, changed + 1, true);
        CheckEndingAt(changed, position);
    }

    // [first, last) was deleted; with first == last every run is only
    // fitted to its paragraph again.
    void TextDeleted(int first, int last)
    {
        if (mFitted && first < last) {
            DeletedAmongFittedRuns(first, last);
            return;
        }
        RefitRuns(0, mParagraphRunVector.size(), first, last);
        CheckAll(true);
    }

    // The runs in [from, to) as the deletion leaves them: those of
    // paragraphs that lay wholly in the deleted text go, the others are
    // fitted to the paragraph their start now lies in (a start inside the
    // deleted text now lies at its start), and of paragraphs joined by the
    // deletion the earlier one's run stays. Answers the new end of the span.
    std::size_t RefitRuns(std::size_t from, std::size_t to, int first, int last)
    {
        const auto begin = mParagraphRunVector.begin() + static_cast<std::ptrdiff_t>(from);
        auto end = mParagraphRunVector.begin() + static_cast<std::ptrdiff_t>(to);
        const auto kept = std::remove_if(begin, end, [first, last](const T& run) {
            const OVGenericRange<int> range = run.GetRange();
            return !run.IsOpenEnded() && range.mStart >= first && range.mEnd <= last;
        });
        end = mParagraphRunVector.erase(kept, end);
        for (auto it = begin; it != end; ++it) {
            T& run = *it;
            const int start = run.GetRange().mStart;
            int probe = start;
            if (start > last)
                probe = Shifted(start, -(static_cast<long long>(last) - first));
            else if (start > first)
                probe = first;
            UpdateRunRange(run, false, 0, probe);
            run.ShiftUserData(static_cast<int>(std::max<long long>(
                                  static_cast<long long>(first) - last, INT_MIN)),
                              first);
        }
        const auto duplicates = std::unique(
            begin, end, [](const T& a, const T& b) { return a.GetRange() == b.GetRange(); });
        end = mParagraphRunVector.erase(duplicates, end);
        return static_cast<std::size_t>(end - mParagraphRunVector.begin());
    }

    // Every run holds its paragraph and they stand in order: a run that
    // ends before the deletion keeps its paragraph, one that starts after it
    // keeps its paragraph moved back, and only the runs between are fitted
    // again.
    void DeletedAmongFittedRuns(int first, int last)
    {
        const std::size_t from =
            Leading([first](const T& run) { return run.GetRange().mEnd < first; });
        const std::size_t to = std::max(from, StartsAtOrBefore(last));
        const long long distance = static_cast<long long>(last) - first;
        for (std::size_t i = to; i < mParagraphRunVector.size(); ++i) {
            const OVGenericRange<int> range = mParagraphRunVector[i].GetRange();
            mParagraphRunVector[i].SetRange(
                {Shifted(range.mStart, -distance), Shifted(range.mEnd, -distance)});
        }
        const std::size_t end = RefitRuns(from, to, first, last);
        CheckAround(from, end, true);
    }

    // The runs whose ranges hold the position, ends included: found by
    // halving when the runs stand in order.
    std::vector<std::reference_wrapper<T>> RunsHolding(int position)
    {
        std::vector<std::reference_wrapper<T>> found;
        std::size_t i = 0;
        if (mOrdered) {
            i = Leading([position](const T& run) { return run.GetRange().mEnd < position; });
            for (; i < mParagraphRunVector.size(); ++i) {
                T& run = mParagraphRunVector[i];
                if (run.GetRange().mStart > position)
                    break;
                if (run.GetRange().mEnd >= position)
                    found.emplace_back(run);
            }
            return found;
        }
        for (T& run : mParagraphRunVector)
            if (run.GetRange().mStart <= position && run.GetRange().mEnd >= position)
                found.emplace_back(run);
        return found;
    }

    // Runs whose order is known (searches halve) and which all hold exactly
    // their paragraphs (deletions refit only the runs around them).
    bool mOrdered = true;
    bool mFitted = true;
    // A run placed unset, whose range the caller is about to give.
    std::size_t mUnchecked = kNone;
    std::uint64_t mSeenChanges = OVAbstractParagraphRun::RangeChangeCount();
};
