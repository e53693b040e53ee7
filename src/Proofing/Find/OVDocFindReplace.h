#pragma once

#include "OVQuireFindReplace.h"
#include "ScriptSearchText.h"

#include <optional>
#include <string>
#include <vector>

class OVSPText;
class OVSet;

// Find and replace over the front script: matches in paragraphs of elements
// whose search flag is off are passed over, and a search that reaches an end
// of the script asks whether to go on from the other end (texts 176 and
// 177). The script is searched with the columns of its dual dialogues in
// their place: a match there selects its block, and replacing it changes the
// block's column in the same undo step. In a rich text it behaves as its
// base.
class OVDocFindReplace : public OVQuireFindReplace
{
public:
    // Numbered texts of the two questions.
    static constexpr int kContinueFromStartText = 176;
    static constexpr int kContinueFromEndText = 177;

    // The set of element names with their search flags; null means the
    // front script's own set. Not owned.
    explicit OVDocFindReplace(OVSet* elementSet = nullptr);
    ~OVDocFindReplace() override;

    bool IsAcceptableMatch(bool wholeWord, const OVGenericRange<int>& match) override;
    void ReachedEndOfText() override;
    void ReachedStartOfText() override;
    // In a script, positions of its search text (ScriptSearchText).
    OVGenericRange<int> GetTextRange() override;
    char GetCharAt(int offset) override;
    OVGenericRange<int> GetSelection() override;
    void SelectRange(const OVRangeSpec& range) override;
    bool ReplaceFound(const std::string& replacement, const std::string& findText) override;

    // Rebuilds the names of the elements the search skips: those of the
    // script's element list whose flag is off or that the set lacks. Empty
    // without a front script.
    void BuildElementFilter();
    const std::vector<std::string>& GetExcludedElements() const { return mExcludedElements; }

    // The front text when it is a script's, else null.
    OVSPText* GetScriptText();

private:
    void AskToContinue(int textNumber);
    // The front script's search text, read again after an edit.
    ScriptSearchText& Searched(OVSPText& text);
    bool ReplaceInBlock(OVSPText& text, const ScriptSearchText::Block& block,
                        const OVGenericRange<int>& match, const std::string& replacement,
                        const std::string& findText);

    std::vector<std::string> mExcludedElements;
    OVSet* mElementSet;
    ScriptSearchText mSearchText;
    // The match selected inside a dual dialogue, whose block the script
    // has selected.
    std::optional<OVGenericRange<int>> mBlockMatch;
};
