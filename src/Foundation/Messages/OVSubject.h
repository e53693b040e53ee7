#pragma once

// Base of the objects that send notifications; observers may register for
// the posts of one subject only.
class OVSubject
{
public:
    OVSubject() = default;
    virtual ~OVSubject();

protected:
    OVSubject(const OVSubject&) = default;
    OVSubject& operator=(const OVSubject&) = default;
};
