#pragma once

#include "OMCRef.h"

#include <QVariant>
#include <QVariantMap>

#include <string>

// A string-keyed map of Qt values held by an OMCRef.
class OMCDictionary : public OMCRef<QVariantMap>
{
public:
    OMCDictionary(QVariantMap* ref, bool owns);
    // A new dictionary of count keys and values, owned.
    OMCDictionary(const QString* keys, const QVariant* values, int count);

    // The value under the key (Mac OS Roman text); null when there is no
    // dictionary or no such key.
    const QVariant* GetValue(const std::string& key) const;
    // That value's Mac OS Roman text; empty when there is none or it is not
    // a string.
    std::string GetString(const std::string& key) const;
};
