#include "OVThesaurusTextPane.h"

OVThesaurusTextPane::~OVThesaurusTextPane() = default;
