#pragma once

#include "OMQuireTextPP.h"

class OMQuireTextView;

// The pane of the thesaurus window's result view: a plain text pane, kept a
// class of its own so that the result view's pane can be told apart.
class OMThesaurusQuireTextPP : public OMQuireTextPP
{
public:
    explicit OMThesaurusQuireTextPP(OMQuireTextView* view);
    ~OMThesaurusQuireTextPP() override;

    OMThesaurusQuireTextPP(const OMThesaurusQuireTextPP&) = delete;
    OMThesaurusQuireTextPP& operator=(const OMThesaurusQuireTextPP&) = delete;
};
