#pragma once

#include "OVAbstractParagraphDataMgr.h"

// The paragraph data of a text that keeps none: changes are ignored and
// every query finds nothing. One instance serves every such text.
class OVNullParagraphDataMgr : public OVAbstractParagraphDataMgr
{
public:
    OVNullParagraphDataMgr() = default;
    ~OVNullParagraphDataMgr() override;

    // Made on first use; lives until the program ends.
    static OVNullParagraphDataMgr* Instance();

    void TextChanged(std::int32_t delta, std::int32_t position) override;
    void TextsDeleted(const std::vector<std::int32_t>& offsets, std::int32_t length) override;
    void TextsInserted(const std::vector<std::int32_t>& offsets, std::int32_t length) override;
    int GetRunIndex(std::int32_t position, bool byEnd) override;
    void SetRunData(const OVAbstractParagraphRun& data, std::int32_t offset) override;
    OVAbstractParagraphRun* InsertRunAt(std::int32_t position) override;
    OVAbstractParagraphRun* FindRunAt(std::int32_t position) override;
    std::vector<OVAbstractParagraphRun*> GetRunsInRange(const OVGenericRange<int>& range) override;
    OVAbstractParagraphRun* GetRun(int index) override;
};
