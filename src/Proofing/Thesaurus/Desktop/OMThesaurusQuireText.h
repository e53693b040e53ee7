#pragma once

#include "OMQuireTextView.h"

#include <string>

class OMThesaurusDialogController;

// The thesaurus window's result view. A click puts the list item under the
// caret into the window's edit field and focuses it (a drag that selects
// does not); a double click on a word looks it up and makes it the
// replacement word.
class OMThesaurusQuireText : public OMQuireTextView
{
public:
    // The window is not owned; it owns the view.
    explicit OMThesaurusQuireText(OMThesaurusDialogController& window, QWidget* parent = nullptr);
    ~OMThesaurusQuireText() override;

    OMThesaurusQuireText(const OMThesaurusQuireText&) = delete;
    OMThesaurusQuireText& operator=(const OMThesaurusQuireText&) = delete;

    // The item of a list that the caret lies in; empty without a text.
    std::string SelectWordOnMouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What a press means once the base has placed the selection.
    void AfterPress();

    OMThesaurusDialogController& mWindow;
};
