#include "OVSpellCheckedTextPane.h"

#include "OVAutoSpellChecker.h"
#include "OVIgnoreUncapPolicy.h"

#include <utility>

OVSpellCheckedTextPane::OVSpellCheckedTextPane() = default;

OVSpellCheckedTextPane::~OVSpellCheckedTextPane() = default;

std::unique_ptr<OVIgnoreUncapPolicy> OVSpellCheckedTextPane::CreateIgnoreUncapPolicy()
{
    return std::make_unique<OVIgnoreUncapPolicy>();
}

std::string OVSpellCheckedTextPane::AdjustWord(const std::string& word)
{
    return word;
}

void OVSpellCheckedTextPane::SetAutoSpellChecker(std::shared_ptr<OVAutoSpellChecker> checker)
{
    mChecker = std::move(checker);
}

void OVSpellCheckedTextPane::ResetAutoSpellChecker()
{
    mChecker.reset();
}
