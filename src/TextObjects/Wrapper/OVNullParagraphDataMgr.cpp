#include "OVNullParagraphDataMgr.h"

OVNullParagraphDataMgr::~OVNullParagraphDataMgr() = default;

OVNullParagraphDataMgr* OVNullParagraphDataMgr::Instance()
{
    static OVNullParagraphDataMgr instance;
    return &instance;
}

void OVNullParagraphDataMgr::TextChanged(std::int32_t, std::int32_t) {}

int OVNullParagraphDataMgr::GetRunIndex(std::int32_t, bool)
{
    return 0;
}

void OVNullParagraphDataMgr::SetRunData(OVStreamObject*, std::int32_t) {}

OVStreamObject* OVNullParagraphDataMgr::InsertRunAt(std::int32_t)
{
    return nullptr;
}

OVStreamObject* OVNullParagraphDataMgr::FindRunAt(std::int32_t)
{
    return nullptr;
}

std::vector<OVStreamObject*> OVNullParagraphDataMgr::GetRunsInRange(const OVGenericRange<int>&)
{
    return {};
}

OVStreamObject* OVNullParagraphDataMgr::GetRun(int)
{
    return nullptr;
}
