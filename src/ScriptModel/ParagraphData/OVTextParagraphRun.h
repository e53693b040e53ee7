#pragma once

#include "OVAbstractParagraphRun.h"

// The paragraph run of a rich text: the paragraph's range and its user data.
class OVTextParagraphRun : public OVAbstractParagraphRun
{
public:
    // Unset.
    OVTextParagraphRun() = default;
    explicit OVTextParagraphRun(const OVGenericRange<int>& range);
    OVTextParagraphRun(const OVTextParagraphRun& other) = default;
    ~OVTextParagraphRun() override;

    // Only from another OVTextParagraphRun (std::bad_cast otherwise).
    OVAbstractParagraphRun& operator=(const OVAbstractParagraphRun& other) override;
    OVTextParagraphRun& operator=(const OVTextParagraphRun& other);
};
