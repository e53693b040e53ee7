#pragma once

#include "OMCRef.h"

#include <QUrl>

// The one URL that all copies of an OMCURL share.
class OMCURLImp : public OMCRef<QUrl>
{
public:
    OMCURLImp(QUrl* ref, bool owns);
};
