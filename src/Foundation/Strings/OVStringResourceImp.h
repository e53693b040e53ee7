#pragma once

#include <string>

// The platform's side of one numbered text of the bundle string tables.
class OVStringResourceImp
{
public:
    explicit OVStringResourceImp(int id);
    virtual ~OVStringResourceImp();

    OVStringResourceImp(const OVStringResourceImp&) = delete;
    OVStringResourceImp& operator=(const OVStringResourceImp&) = delete;

    // The text of the number; empty when there is none.
    virtual std::string GetString() const = 0;

    int GetID() const { return mID; }

private:
    int mID;
};
