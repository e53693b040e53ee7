#pragma once

#include "OMCRef.h"

#include <QVariantList>

// A list of Qt values held by an OMCRef.
class OMCArrayImp : public OMCRef<QVariantList>
{
public:
    OMCArrayImp(QVariantList* ref, bool owns);
};
