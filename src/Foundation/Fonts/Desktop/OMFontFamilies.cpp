/*
 * Builds font records from Qt's family list, with both reserved integers 0; QFontDatabase needs
 * the Qt GUI application object to exist first.
 */
#include "OMFontFamilies.h"

#include "OMStringConversion.h"

#include <QFontDatabase>
#include <QStringList>

void FillFontFamilyRecords(std::vector<OVFontFamilyRecord>& records)
{
    const QStringList families = QFontDatabase::families();
    records.reserve(records.size() + families.size());
    for (const QString& family : families)
        records.push_back({QStringToStdString(family), 0, 0});
}
