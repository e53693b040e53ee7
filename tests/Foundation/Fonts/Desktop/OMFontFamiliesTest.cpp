/*
 * Checks that filling the font records adds one for each family Qt reports, in Qt's order, behind
 * what the list already held.
 */
#include "OMFontFamilies.h"

#include "OMStringConversion.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(OMFontFamiliesTest, AppendsEveryInstalledFamilyInQtsOrder)
{
    std::vector<OVFontFamilyRecord> records{{"Kept", 0, 0}};
    FillFontFamilyRecords(records);

    const QStringList families = QFontDatabase::families();
    // The record put in beforehand shifts the families by one: family 0 is records[1].
    ASSERT_EQ(records.size(), static_cast<std::size_t>(families.size()) + 1);
    EXPECT_EQ(records[0].mName, "Kept");
    for (qsizetype i = 0; i < families.size(); ++i) {
        SCOPED_TRACE(families[i].toStdString());
        const OVFontFamilyRecord& record = records[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(record.mName, QStringToStdString(families[i]));
        EXPECT_EQ(record.mReserved1, 0);
        EXPECT_EQ(record.mReserved2, 0);
    }
}

} // namespace
