#pragma once

#include <QWidget>

#include <memory>

class OMQuireTextPP;
class OMQuireTextView;
class OVQuireText;

// The widget of one text pane: the text's editing view, filling it, over the
// text it shows. The script and rich-text panes are made of one each.
class OMQuireTextViewController : public QWidget
{
public:
    // Shows the text in a new editing view.
    explicit OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                                       QWidget* parent = nullptr);
    ~OMQuireTextViewController() override;

    OMQuireTextView* GetQuireTextView() const { return mTextView; }
    // The editing view's pane.
    OMQuireTextPP* GetDisplayPane() const;
    // The text shown; empty once it is gone.
    std::shared_ptr<OVQuireText> GetQuireText() const { return mText.lock(); }
    // Shows or hides the ruler above the text.
    void ShowHideRuler(bool show);
    bool IsRulerShown() const { return mRulerShown; }

private:
    OMQuireTextView* mTextView;
    std::weak_ptr<OVQuireText> mText;
    bool mRulerShown = false;
};
