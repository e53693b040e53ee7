/*
 * Lets platform code supply the numbered texts: a subclass builds an OVStringResourceImp, which
 * the caller then owns.
 */
#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVStringResourceImp;

// Makes the platform's numbered texts.
class OVStringResourceFactory : public OVAbstractSingleton<OVStringResourceFactory>
{
public:
    ~OVStringResourceFactory() override;

    virtual std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) = 0;
};
