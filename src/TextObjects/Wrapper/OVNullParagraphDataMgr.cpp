/*
 * Answers the paragraph data interface with empty bodies and fixed results, so callers need not
 * ask first whether a text keeps such data.
 */
#include "OVNullParagraphDataMgr.h"

OVNullParagraphDataMgr::~OVNullParagraphDataMgr() = default;

OVNullParagraphDataMgr* OVNullParagraphDataMgr::Instance()
{
    // Initialised once even if threads race to the first call; callers must not delete it.
    static OVNullParagraphDataMgr instance;
    return &instance;
}

void OVNullParagraphDataMgr::TextChanged(std::int32_t, std::int32_t) {}

void OVNullParagraphDataMgr::TextsDeleted(const std::vector<std::int32_t>&, std::int32_t) {}

void OVNullParagraphDataMgr::TextsInserted(const std::vector<std::int32_t>&, std::int32_t) {}

int OVNullParagraphDataMgr::GetRunIndex(std::int32_t, bool)
{
    // Zero is also a valid index elsewhere; GetRun's null tells that no run exists.
    return 0;
}

void OVNullParagraphDataMgr::SetRunData(const OVAbstractParagraphRun&, std::int32_t) {}

OVAbstractParagraphRun* OVNullParagraphDataMgr::InsertRunAt(std::int32_t)
{
    return nullptr;
}

OVAbstractParagraphRun* OVNullParagraphDataMgr::FindRunAt(std::int32_t)
{
    return nullptr;
}

std::vector<OVAbstractParagraphRun*>
OVNullParagraphDataMgr::GetRunsInRange(const OVGenericRange<int>&)
{
    return {};
}

OVAbstractParagraphRun* OVNullParagraphDataMgr::GetRun(int)
{
    return nullptr;
}
