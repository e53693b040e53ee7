#pragma once

#include "OVDragSource.h"

// The source while no drag runs: it offers nothing.
class OVDragNullSource : public OVDragSource
{
public:
    std::vector<std::string> GetFlavors() const override;
    void SourceHook() override;
    bool SourceQuery() const override;

    // The one process-wide null source.
    static OVDragNullSource& GetInstance();
};
