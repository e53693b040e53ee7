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

    // The text is a plain text without pages: it wraps to the view's width
    // and runs on down as far as it goes.
    void FitTextToView();

    // The margin around the text inside the view.
    static constexpr int kTextInset = 4;
    // The height of the text's area: more than any scene needs.
    static constexpr int kTextAreaHeight = 1000000;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
