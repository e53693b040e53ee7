#pragma once

class OVTypedMediator;

// One of a mediator's colleagues, told apart by an integer type. It joins
// the mediator it is given and leaves it when it is destroyed.
class OVTypedColleague
{
public:
    explicit OVTypedColleague(OVTypedMediator* mediator = nullptr, int type = 0);
    virtual ~OVTypedColleague();

    OVTypedColleague(const OVTypedColleague&) = delete;
    OVTypedColleague& operator=(const OVTypedColleague&) = delete;

    // Leaves the current mediator and joins the end of the new one's list.
    void SetMediator(OVTypedMediator* mediator);
    OVTypedMediator* GetMediator() const { return mMediator; }

    void SetType(int type) { mType = type; }
    int GetType() const { return mType; }

    // Tells the mediator, if any, that this colleague changed.
    void Changed();

private:
    friend class OVTypedMediator;

    OVTypedMediator* mMediator = nullptr;
    int mType;
};
