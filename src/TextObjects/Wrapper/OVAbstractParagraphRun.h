#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <memory>

class OVXMLUserDataCollection;

// Data attached to one paragraph of a text without being part of its
// characters: the paragraph's range and the user data elements kept with it.
// The text's paragraph data manager moves runs with the text as it changes.
// Defined at this level because the text's manager interface holds runs;
// the script and rich-text run classes build on it.
class OVAbstractParagraphRun
{
public:
    // Unset: start INT_MAX, end 0, an empty user data collection.
    OVAbstractParagraphRun();
    explicit OVAbstractParagraphRun(const OVGenericRange<int>& range);
    // Copies share the user data collection.
    OVAbstractParagraphRun(const OVAbstractParagraphRun& other);
    virtual ~OVAbstractParagraphRun();

    // For a change of delta characters at the offset (delta < 0 deleted),
    // when the offset lies in the run (ends included): moves the "Offset"
    // values of every user data item, which count from the paragraph start.
    virtual void ShiftUserData(int delta, int offset);
    // Takes the range and shares the user data collection. Subclasses take
    // only runs of their own class (std::bad_cast otherwise).
    virtual OVAbstractParagraphRun& operator=(const OVAbstractParagraphRun& other);

    OVGenericRange<int> GetRange() const { return {mStart, mEnd}; }
    void SetRange(const OVGenericRange<int>& range);
    // Never null.
    const std::shared_ptr<OVXMLUserDataCollection>& GetUserData() const { return mUserData; }

    // The start is not below the end, as in an unset run: the run's queries
    // treat it as reaching from its start to the end of the text.
    bool IsOpenEnded() const { return mStart >= mEnd; }

    // How many times any run's range has changed, and the run changed last:
    // callers hold runs by pointer and may move them, and a manager that
    // searches its runs by halving learns from these whether they still
    // stand in order.
    static std::uint64_t RangeChangeCount();
    static const OVAbstractParagraphRun* LastRangeChanged();

private:
    void NoteRangeChange();

    int mStart;
    int mEnd;
    std::shared_ptr<OVXMLUserDataCollection> mUserData;
};
