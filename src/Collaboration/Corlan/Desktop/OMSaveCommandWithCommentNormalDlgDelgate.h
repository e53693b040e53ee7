/*
 * Connects an ordinary save's delegate to the comment sheet, supplying both the parent window and
 * the delegate itself.
 */
#pragma once

#include "OMSaveCommandWithCommentDlgDelegate.h"

#include <memory>

class OVNormalSaveCommandWithCommentDlgDelgate;

// Save with Comment hangs on the document's window.
class OMSaveCommandWithCommentNormalDlgDelgate : public OMSaveCommandWithCommentDlgDelegate
{
public:
    explicit OMSaveCommandWithCommentNormalDlgDelgate(
        std::shared_ptr<OVNormalSaveCommandWithCommentDlgDelgate> delegate);
    ~OMSaveCommandWithCommentNormalDlgDelgate() override;

    // Looked up on each call, so it follows the document's present window.
    QWidget* GetParentWindow() const override;
    OVSaveWithCommentDlgDelegate* GetDelegate() const override;

private:
    // Shared, so the pointer GetDelegate returns lives at least as long as this object.
    std::shared_ptr<OVNormalSaveCommandWithCommentDlgDelgate> mDelegate;
};
