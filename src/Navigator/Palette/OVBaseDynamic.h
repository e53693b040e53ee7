#pragma once

class OVDynamicTable;

// Access to the table behind a navigator list.
class OVBaseDynamic
{
public:
    virtual ~OVBaseDynamic() = default;
    virtual void Rebuild() = 0;
    virtual OVDynamicTable* GetTable() = 0;
};
