/*
 * Finds the sheet's parent window by going from the save delegate to its document and on to the
 * document's window.
 */
#include "OMSaveCommandWithCommentNormalDlgDelgate.h"

#include "OMWindow.h"
#include "OVNormalSaveCommandWithCommentDlgDelgate.h"
#include "OVQuireDocument.h"

#include <utility>

OMSaveCommandWithCommentNormalDlgDelgate::OMSaveCommandWithCommentNormalDlgDelgate(
    std::shared_ptr<OVNormalSaveCommandWithCommentDlgDelgate> delegate)
    : mDelegate(std::move(delegate))
{}

OMSaveCommandWithCommentNormalDlgDelgate::~OMSaveCommandWithCommentNormalDlgDelgate() = default;

QWidget* OMSaveCommandWithCommentNormalDlgDelgate::GetParentWindow() const
{
    // Each step may come up empty: no delegate, no document, or a window that is not an OMWindow.
    // The result is then null.
    OVQuireDocument* document = mDelegate ? mDelegate->GetDocument() : nullptr;
    auto* window = document ? dynamic_cast<OMWindow*>(document->GetWindow()) : nullptr;
    return window ? window->GetNSWindow() : nullptr;
}

OVSaveWithCommentDlgDelegate* OMSaveCommandWithCommentNormalDlgDelgate::GetDelegate() const
{
    return mDelegate.get();
}
