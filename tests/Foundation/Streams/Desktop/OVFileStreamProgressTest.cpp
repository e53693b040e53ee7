/*
 * Checks that a writer over a file stream starts with progress switched on and can switch it off,
 * while a reader starts with it off. A value written and read back shows that stopping progress
 * leaves the data intact.
 */
#include "FileTestSupport.h"

#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileStream.h"
#include "OVIStream.h"
#include "OVOStream.h"

#include <gtest/gtest.h>

namespace {

using OVFileStreamProgressTest = DesktopFileTest;

TEST_F(OVFileStreamProgressTest, WritersOverFilesStartWithProgressOn)
{
    const std::string path = mFolder / "doc.bin";
    // The file has to exist beforehand, because the stream opens files but does not create them.
    WriteWholeFile(path, "");
    const OVFile file{OVFileSpec(path)};
    {
        OVFileStream output(file, OVFileStream::kWriteMode);
        OVOStream writer(output);
        EXPECT_TRUE(writer.IsProgressOn());
        writer.WriteLong(5);
        writer.StopProgress();
        EXPECT_FALSE(writer.IsProgressOn());
        output.Flush();
    }
    OVFileStream input(file, OVFileStream::kReadMode);
    OVIStream reader(input);
    EXPECT_FALSE(reader.IsProgressOn());
    std::int32_t value = 0;
    reader.ReadLong(value);
    EXPECT_EQ(value, 5);
}

} // namespace
