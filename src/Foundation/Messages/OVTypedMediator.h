#pragma once

#include <vector>

class OVTypedColleague;

// Hears from its colleagues when they change and finds them by type.
class OVTypedMediator
{
public:
    OVTypedMediator() = default;
    // The colleagues are left without a mediator.
    virtual ~OVTypedMediator();

    OVTypedMediator(const OVTypedMediator&) = delete;
    OVTypedMediator& operator=(const OVTypedMediator&) = delete;

    virtual void ColleagueChanged(OVTypedColleague* colleague) = 0;

    // The first colleague of the type, in the order they joined, or null.
    OVTypedColleague* FindColleague(int type) const;

    const std::vector<OVTypedColleague*>& GetColleagues() const { return mColleagues; }

private:
    friend class OVTypedColleague;

    void AddColleague(OVTypedColleague* colleague);
    void RemoveColleague(OVTypedColleague* colleague);

    std::vector<OVTypedColleague*> mColleagues;
};
