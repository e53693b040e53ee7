#pragma once

#include "OMQuireTextViewController.h"

#include <memory>

class OVQuireText;

// The editing view of an omitted scene's window: the text view with its
// scroll bars and placards over the window's own text.
class OMScriptNoteViewController : public OMQuireTextViewController
{
public:
    explicit OMScriptNoteViewController(const std::shared_ptr<OVQuireText>& text,
                                        QWidget* parent = nullptr);
    ~OMScriptNoteViewController() override;
};
