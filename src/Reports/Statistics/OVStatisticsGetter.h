#pragma once

#include "OVIncrementalActionTaker.h"
#include "OVScriptStatistics.h"
#include "OVStatisticsParagraph.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class OVSPText;

// Walks a script once, 100 paragraphs a step, counting words, paragraphs,
// speeches, exchanges between speakers, long speeches, scene casts and
// profanity; when the walk reaches the end it assembles the counts into
// one OVScriptStatistics. It only reads the script.
class OVStatisticsGetter : public OVIncrementalActionTaker
{
public:
    static constexpr int kParagraphsPerStep = 100;
    static constexpr int kLongSpeechWords = 100;

    // The text is not owned and must outlive the getter.
    explicit OVStatisticsGetter(OVSPText* text);
    ~OVStatisticsGetter() override;

    // Reads up to 100 paragraphs from position and moves it past them,
    // answering true; at the end of the text it assembles the result and
    // answers false.
    bool DoIncrementalAction(int& position);
    // The text's length.
    int GetWorkCount() override;
    // The result; empty until the walk has finished.
    OVScriptStatistics GetStatistics() const { return mResult; }

    // The words of a text as the walk counts them: split at the delimiter
    // bytes, sentence marks and returns stripped from both ends.
    static std::vector<std::string> WordsOf(const OVSPText& text, int start, int end);
    // The spelling of the profanity list's entry for the word, or "".
    static std::string FindProfanity(const std::string& word);

protected:
    bool DoStep(int* done) override;
    void OnStopped(bool /*stopped*/) override {}

private:
    struct SceneEntry
    {
        std::string mIndexLabel;
        std::string mHeading;
        int mWords = 0;
        int mPageIndex = 0;
    };
    struct CharacterCounter
    {
        int mSpeeches = 0;
        int mNonSpeakingScenes = 0;
        int mDialogueWords = 0;
        std::map<int, int> mSceneCounts;
        std::map<std::string, int> mExchanges;
        std::vector<int> mLongSpeechPages;
    };
    struct ProfanityCounter
    {
        int mUses = 0;
        std::set<std::string> mSpeakers;
        std::set<int> mPages;
    };

    OVStatisticsParagraph ReadNextParagraph(const OVStatisticsParagraph& previous) const;
    void CountParagraph(const OVStatisticsParagraph& paragraph);
    void CountSceneHeading(const OVStatisticsParagraph& paragraph);
    void Finish();

    OVScriptStatistics mResult;
    int mTotalWords = 0;
    int mParagraphCount = 0;
    int mTotalSpeeches = 0;
    std::vector<SceneEntry> mScenes;
    std::map<std::string, CharacterCounter> mCharacters;
    std::map<std::string, int> mParagraphsByElement;
    std::map<std::string, int> mWordsByElement;
    std::map<std::string, ProfanityCounter> mProfanities;
    OVStatisticsParagraph mParagraph;
    OVSPText* mText;
    int mSceneIndex = -1;
};
