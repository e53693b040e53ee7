/*
 * Keeps the title, action text and Cancel choice for derived classes, which do the showing and
 * stopping themselves.
 */
#include "OVIndeterminateProgressDlg.h"

OVIndeterminateProgressDlg::OVIndeterminateProgressDlg(const std::string& title,
                                                       const std::string& actionText,
                                                       bool showCancel)
    : mTitle(title), mActionText(actionText), mShowCancel(showCancel)
{}

OVIndeterminateProgressDlg::~OVIndeterminateProgressDlg() = default;
