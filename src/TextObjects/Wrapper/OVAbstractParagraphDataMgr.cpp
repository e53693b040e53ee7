#include "OVAbstractParagraphDataMgr.h"

OVAbstractParagraphDataMgr::~OVAbstractParagraphDataMgr() = default;
