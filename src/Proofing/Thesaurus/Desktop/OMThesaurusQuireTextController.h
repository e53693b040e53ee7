#pragma once

#include <QWidget>

#include <memory>

class OMThesaurusDialogController;
class OMThesaurusQuireText;
class OVQuireText;

// Shows the thesaurus window's result text in its result view, which fills
// the widget; the text wraps at the view's width.
class OMThesaurusQuireTextController : public QWidget
{
public:
    OMThesaurusQuireTextController(const std::shared_ptr<OVQuireText>& text,
                                   OMThesaurusDialogController& window, QWidget* parent = nullptr);
    ~OMThesaurusQuireTextController() override;

    OMThesaurusQuireTextController(const OMThesaurusQuireTextController&) = delete;
    OMThesaurusQuireTextController& operator=(const OMThesaurusQuireTextController&) = delete;

    OMThesaurusQuireText* GetTextView() const { return mTextView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitTextToView();

    OMThesaurusQuireText* mTextView;
    std::weak_ptr<OVQuireText> mText;
};
