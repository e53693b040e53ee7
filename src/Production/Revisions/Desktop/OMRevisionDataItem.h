#pragma once

#include <string>

class OVRevisionObject;

// What one row of the revisions list stands for: the set's name as shown,
// the set inside the dialog's working copy and its index there. Rows are
// made afresh whenever the sets change, so the pointer stays good.
class OMRevisionDataItem
{
public:
    OMRevisionDataItem(std::string name, OVRevisionObject* revision, int index);
    virtual ~OMRevisionDataItem();

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    OVRevisionObject* GetRevision() const { return mRevision; }
    int GetIndex() const { return mIndex; }

private:
    std::string mName;
    OVRevisionObject* mRevision;
    int mIndex;
};
