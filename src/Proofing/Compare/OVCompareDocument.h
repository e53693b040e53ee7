#pragma once

#include "OVColor.h"
#include "OVGenericRange.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class OVElement;
class OVElementList;
class OVParagraphElement;
class OVProgressDialogOwner;
class OVSPText;
class OVScript;
class OVWordElement;

// Compares two scripts into the text of a third: text common to both black,
// text only in the first red and struck out, text only in the second blue,
// everything on white. Paragraphs are matched first (a longest common
// subsequence by text); between two common paragraphs, differing paragraphs
// of both sides are compared again word by word. Both scripts end as they
// were. One compare per object; a progress window stays up while it lives.
class OVCompareDocument
{
public:
    static const OVColor kCompareInsertedColor;
    static const OVColor kCompareDeletedColor;
    static const OVColor kCompareCommonColor;
    // The style bit that strikes text out.
    static constexpr int kStrikeoutStyle = 0x800;

    // The result text, when given, is marked as a compare result.
    OVCompareDocument(OVScript* firstScript, OVScript* secondScript, OVSPText* resultText);
    virtual ~OVCompareDocument();

    OVCompareDocument(const OVCompareDocument&) = delete;
    OVCompareDocument& operator=(const OVCompareDocument&) = delete;

    // True when the whole comparison is in the result text. False when it
    // was cancelled or memory ran out: the result is then partly built and
    // unlocked, for the caller to discard.
    bool Compare();
    // The word pass over an offset range of each script's text.
    bool CompareWords(const OVGenericRange<int>& first, const OVGenericRange<int>& second);

    // After Compare answered false: whether memory ran out.
    bool RanOutOfMemory() const { return mOutOfMemory; }

    void SetProgressCaption(const std::string& text);
    bool IsCancelled() const;
    std::string GetStageMessage() const;

private:
    template <class Element>
    bool CompareSequences(std::deque<Element>& first, std::deque<Element>& second,
                          std::deque<Element>& common, int level);
    template <class Element>
    bool ProcessGap(typename std::deque<Element>::iterator& a, std::deque<Element>& first,
                    typename std::deque<Element>::iterator& b, std::deque<Element>& second,
                    typename std::deque<Element>::iterator l, std::deque<Element>& common,
                    int level, int startA, int startB);
    template <class Element>
    void CopyGap(typename std::deque<Element>::iterator& at, std::deque<Element>& sequence,
                 typename std::deque<Element>::iterator l, std::deque<Element>& common, int side);
    template <class Element>
    void CopyElements(typename std::deque<Element>::iterator first,
                      typename std::deque<Element>::iterator last, int side);

    bool CompareScripts();
    void StyleCopiedText(int side, const OVGenericRange<int>& range);
    void ResetCustomStyle();
    void MergeElements(const OVElementList& first, const OVElementList& second);
    void ReplaceElements(const std::vector<OVElement>& elements);
    void FinishResult();

    OVScript* mFirstScript;
    OVScript* mSecondScript;
    OVSPText* mResultText;
    std::unique_ptr<OVProgressDialogOwner> mProgress;
    int mStage;
    bool mOutOfMemory;
};
