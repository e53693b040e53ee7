#pragma once

#include "OMQuireTextView.h"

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
    // Shows the text in a new editing view. A script text gets the
    // script's pane (OMScriptDisplay), which keeps its display mode.
    explicit OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                                       QWidget* parent = nullptr);
    // The editing view's pane is the one the maker makes.
    OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                              const OMQuireTextView::PaneMaker& makePane,
                              QWidget* parent = nullptr);
    ~OMQuireTextViewController() override;

    OMQuireTextView* GetQuireTextView() const { return mTextView; }
    // The editing view's pane.
    OMQuireTextPP* GetDisplayPane() const;
    // The text shown; empty once it is gone.
    std::shared_ptr<OVQuireText> GetQuireText() const { return mText.lock(); }
    // Whether the ruler above the text is to show. Only the choice is kept:
    // the ruler view comes with the rulers.
    void ShowHideRuler(bool show);
    bool IsRulerShown() const { return mRulerShown; }

private:
    OMQuireTextView* mTextView;
    std::weak_ptr<OVQuireText> mText;
    bool mRulerShown = false;
};
