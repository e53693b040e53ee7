#pragma once

#include "OVAssert.h"

#include <memory>

// A dialog that the user answers before anything else goes on. It owns the
// platform implementation, which shows the window and answers the code of
// the button that ended it.
template <class Imp> class OVModalDialog
{
public:
    // Adopts the implementation; there must be one.
    explicit OVModalDialog(std::unique_ptr<Imp> imp) : mImp(std::move(imp)) { OV_ASSERT(mImp); }
    virtual ~OVModalDialog() = default;

    OVModalDialog(const OVModalDialog&) = delete;
    OVModalDialog& operator=(const OVModalDialog&) = delete;

    // Shows the dialog modally; the code of the button that ended it.
    int Run() { return mImp->DoModal(); }

protected:
    Imp& GetImp() const { return *mImp; }

private:
    std::unique_ptr<Imp> mImp;
};
