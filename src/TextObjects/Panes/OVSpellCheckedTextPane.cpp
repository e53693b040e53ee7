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

std::string OVSpellCheckedTextPane::TransformWord(const std::string& word)
{
    return word;
}

void OVSpellCheckedTextPane::SetAutoSpellChecker(std::shared_ptr<OVAutoSpellChecker> checker)
{
    mAutoSpellChecker = std::move(checker);
}

void OVSpellCheckedTextPane::ResetAutoSpellChecker()
{
    mAutoSpellChecker.reset();
}
