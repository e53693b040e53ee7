#pragma once

#include "OVIgnoreUncapPolicy.h"

class OVSPText;

// A script's parentheticals may start in lower case: a missing capital is
// not reported inside a Parenthetical paragraph. Misspellings and repeated
// words there still are, since only capitalisation problems come here.
class OVIgnoreUncapInParentheticals : public OVIgnoreUncapPolicy
{
public:
    // The text is not owned and outlives the policy.
    explicit OVIgnoreUncapInParentheticals(OVSPText* text);
    ~OVIgnoreUncapInParentheticals() override;

    // True when the paragraph at the range's start is a Parenthetical.
    bool ShouldIgnoreUncapitalized(const OVGenericRange<int>& range) override;

private:
    OVSPText* mText;
};
