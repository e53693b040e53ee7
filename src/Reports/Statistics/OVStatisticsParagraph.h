#pragma once

#include <climits>
#include <string>
#include <vector>

class OVElement;

// What the statistics walk learns of one paragraph. The range {INT_MAX, 0}
// stands for no paragraph: before the first and after the last.
struct OVStatisticsParagraph
{
    int mStart = INT_MAX;
    int mEnd = 0; // past the closing return
    const OVElement* mElement = nullptr;
    std::vector<std::string> mWords;
    std::string mPreviousSpeaker;
    // The name of the latest cue, upper case; headings do not reset it.
    std::string mCurrentSpeaker;
    bool mInSpeech = false;
    int mPageIndex = 0;
    // Dialogue words of the speech so far, this paragraph included.
    int mSpeechWords = 0;

    bool IsNone() const { return mStart == INT_MAX && mEnd == 0; }
};
