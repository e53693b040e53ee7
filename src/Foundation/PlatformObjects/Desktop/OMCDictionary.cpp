/*
 * Looks up typed values in a Qt map, converting std::string keys to QString on the way in and
 * string values back on the way out.
 */
#include "OMCDictionary.h"

#include "OMStringConversion.h"

namespace {

QVariantMap* MakeMap(const QString* keys, const QVariant* values, int count)
{
    auto* map = new QVariantMap;
    // A repeated key keeps its last value.
    for (int i = 0; i < count; ++i)
        map->insert(keys[i], values[i]);
    return map;
}

} // namespace

OMCDictionary::OMCDictionary(QVariantMap* ref, bool owns) : OMCRef(ref, owns) {}

OMCDictionary::OMCDictionary(const QString* keys, const QVariant* values, int count)
    : OMCRef(MakeMap(keys, values, count), true)
{}

const QVariant* OMCDictionary::GetValue(const std::string& key) const
{
    if (mRef == nullptr)
        return nullptr;
    const auto found = mRef->constFind(StdStringToQString(key));
    // The pointer leads into the map itself, so it lasts only while the map lives and the entry
    // stays.
    return found != mRef->constEnd() ? &found.value() : nullptr;
}

std::string OMCDictionary::GetString(const std::string& key) const
{
    const QVariant* value = GetValue(key);
    // Numbers are not turned into text, though QVariant could convert them.
    if (value == nullptr || value->typeId() != QMetaType::QString)
        return std::string();
    return QStringToStdString(value->toString());
}
