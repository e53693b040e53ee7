#pragma once

#include "OVDialogTypeImp.h"

#include <boost/shared_ptr.hpp>

// The kind of a message box, as the dialog factory's message-box call takes
// it. Copies share one platform implementation.
class OVDialogType
{
public:
    // No dialog type: it has no implementation and its kind is kNoKind.
    OVDialogType();
    // Takes over the implementation, which must not be null.
    explicit OVDialogType(OVDialogTypeImp* imp);

    // The kind of an empty type.
    static constexpr int kNoKind = -1;

    int GetKind() const;

    // Whether both hold the very same implementation object: copies of one
    // type are the same, two types of equal kind made apart are not. Two
    // empty types are the same.
    bool IsSameAs(const OVDialogType& other) const;

    // Kinds compare equal whatever implementation carries them.
    bool operator==(const OVDialogType& other) const;
    bool operator!=(const OVDialogType& other) const;

private:
    boost::shared_ptr<OVDialogTypeImp> mImp;
};
