#pragma once

#include <memory>
#include <string>

class OVProgressUpdaterImp;

// A progress display that its user drives directly: begin, update, end.
// The platform display comes from the dialog factory; without one installed
// the calls show nothing.
class OVProgressUpdater
{
public:
    OVProgressUpdater();
    ~OVProgressUpdater();

    OVProgressUpdater(const OVProgressUpdater&) = delete;
    OVProgressUpdater& operator=(const OVProgressUpdater&) = delete;

    void Begin(const std::string& text, bool firstFlag, int total, bool secondFlag);
    void Update(int value);
    void End();

    OVProgressUpdaterImp* GetImp() const { return mImp.get(); }

private:
    std::unique_ptr<OVProgressUpdaterImp> mImp;
};
