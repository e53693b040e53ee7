#pragma once

#include "OVFinder.h"

#include <functional>
#include <memory>

class OVFindReplace;

// Goes to the next or previous paragraph of an element, or finds a text
// through a searcher of the front text. The searcher comes from the maker
// the find dialog installs; without one, finding a text finds nothing.
class OVParagraphFinder : public OVFinder
{
public:
    using SearcherMaker = std::function<std::unique_ptr<OVFindReplace>()>;
    // An empty maker takes the installed one away.
    static void SetSearcherMaker(SearcherMaker maker);

    // Takes a searcher from the installed maker, if any.
    OVParagraphFinder();
    ~OVParagraphFinder() override;

    OVParagraphFinder(const OVParagraphFinder&) = delete;
    OVParagraphFinder& operator=(const OVParagraphFinder&) = delete;

    // The paragraph of the element whose display name is the name, after
    // or before the selection start, selected without its return and
    // scrolled into view; a beep when there is none. An unknown name does
    // nothing.
    void FindNext(int direction, OVTextDisplay* display, const std::string& name) override;
    // The text through the searcher, case matched, not only whole words,
    // backwards for kPrevious. The element name is not used. Answers what
    // the searcher answers; false without one.
    bool FindText(int direction, OVTextDisplay* display, const std::string& name,
                  const std::string& text);

    OVFindReplace* GetSearcher() const { return mSearcher.get(); }

private:
    std::unique_ptr<OVFindReplace> mSearcher;
};
