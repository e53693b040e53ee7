#pragma once

#include "OVDialogTypeImp.h"

#include <boost/shared_ptr.hpp>

// The kind of a message box, as the dialog factory's message-box call takes
// it. Copies share one platform implementation.
class OVDialogType
{
public:
    // Takes over the implementation, which must not be null.
    explicit OVDialogType(OVDialogTypeImp* imp);

    int GetKind() const;

    // Kinds compare equal whatever implementation carries them.
    bool operator==(const OVDialogType& other) const;
    bool operator!=(const OVDialogType& other) const;

private:
    boost::shared_ptr<OVDialogTypeImp> mImp;
};
