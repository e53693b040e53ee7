#pragma once

// The platform half of a message-box kind. The dialog factory gives each kind
// its meaning.
class OVDialogTypeImp
{
public:
    explicit OVDialogTypeImp(int kind) : mKind(kind) {}
    virtual ~OVDialogTypeImp() = default;

    OVDialogTypeImp(const OVDialogTypeImp&) = delete;
    OVDialogTypeImp& operator=(const OVDialogTypeImp&) = delete;

    int GetKind() const { return mKind; }

private:
    int mKind;
};
