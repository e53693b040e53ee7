#include "OVDocFindReplace.h"

#include "OVDialogFactory.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPText.h"
#include "OVSet.h"
#include "OVStringResource.h"
#include "OVTextPosition.h"

#include <algorithm>

OVDocFindReplace::OVDocFindReplace(OVSet* elementSet) : mElementSet(elementSet) {}

OVDocFindReplace::~OVDocFindReplace() = default;

OVSPText* OVDocFindReplace::GetScriptText()
{
    return dynamic_cast<OVSPText*>(GetQuireText());
}

bool OVDocFindReplace::IsAcceptableMatch(bool wholeWord, const OVGenericRange<int>& match)
{
    if (OVSPText* text = GetScriptText()) {
        const std::string element = text->GetElementCopyAt(OVTextPosition(match.mStart)).GetName();
        if (std::find(mExcludedElements.begin(), mExcludedElements.end(), element) !=
            mExcludedElements.end())
            return false;
    }
    return OVQuireFindReplace::IsAcceptableMatch(wholeWord, match);
}

void OVDocFindReplace::BuildElementFilter()
{
    std::vector<std::string> excluded;
    OVSPText* text = GetScriptText();
    OVElementList* elements = text ? text->GetElementList() : nullptr;
    if (text && elements) {
        const OVSet& set = mElementSet ? *mElementSet : text->GetTextData().mElementsUseList;
        // A name the set does not list counts as off.
        for (const OVElement& element : elements->GetElements())
            if (!set.IsOn(element.GetName()))
                excluded.push_back(element.GetName());
    }
    mExcludedElements = std::move(excluded);
}

void OVDocFindReplace::ReachedEndOfText()
{
    AskToContinue(kContinueFromStartText);
}

void OVDocFindReplace::ReachedStartOfText()
{
    AskToContinue(kContinueFromEndText);
}

void OVDocFindReplace::AskToContinue(int textNumber)
{
    // Without a text there is nothing to go on searching in.
    if (!GetQuireText())
        return;
    const int answer =
        OVDialogFactory::ShowMessageBox(OVStringResource(textNumber).GetString(), "",
                                        OVDialogFactory::kYesNoButtons, OVDialogType());
    SetWrap(answer == OVDialogFactory::kYesAnswer);
}
