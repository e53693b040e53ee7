/*
 * Hands the view straight to the base pane, adding no behaviour.
 */
#include "OMThesaurusQuireTextPP.h"

OMThesaurusQuireTextPP::OMThesaurusQuireTextPP(OMQuireTextView* view) : OMQuireTextPP(view) {}

OMThesaurusQuireTextPP::~OMThesaurusQuireTextPP() = default;
