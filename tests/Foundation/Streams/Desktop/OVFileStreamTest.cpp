/*
 * Tests the buffered file stream, the typed reader and writer on top of it, and the
 * descriptor-based access beneath it. The fixture installs a factory whose implementations note
 * each platform call in a shared log before or after passing it to the real one, so the tests can
 * check both the bytes on disk and how many calls they cost. The stream keeps a window of the file
 * in memory: small reads, writes and moves inside it stay there, and a flush, a move outside or
 * the end of the stream writes it out. The log can also be told to make writes fail as on a full
 * disk.
 */
#include "OVFileStream.h"

#include "FileTestSupport.h"
#include "OMDirectorySpec.h"
#include "OMFile.h"
#include "OMFileStreamImp.h"
#include "OVAssert.h"
#include "OVDirectory.h"
#include "OVDiskFullException.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileStreamIMP.h"
#include "OVFileStreamImp.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStreamFactory.h"
#include "OVStreamObject.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>

namespace {

// One call that reached the platform file.
struct PlatformCall
{
    std::string kind;
    // The length asked for in a read or write, the offset of a move, the new size or the open
    // mode; 0 for calls that take no number.
    std::int32_t value = 0;
    std::string bytes; // what a write carried
};

struct CallLog
{
    std::vector<PlatformCall> calls;
    // An error number the next writes fail with, as a full disk would.
    int writeError = 0;

    // Returns copies in the order of the calls, so a result stays as it was when later calls are
    // logged.
    std::vector<PlatformCall> Of(const std::string& kind) const
    {
        std::vector<PlatformCall> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&kind](const PlatformCall& call) { return call.kind == kind; });
        return found;
    }
};

// Records every call on the way to the real descriptor-based file access.
class CountingFileStreamImp : public OVFileStreamImp
{
public:
    CountingFileStreamImp(const OVFile& file, std::shared_ptr<CallLog> log)
        : OVFileStreamImp(file), mInner(file), mLog(std::move(log))
    {}

    void Write(const void* source, std::int32_t length) override
    {
        // Logged before anything can fail, so a refused write counts as a call too. The length is
        // passed along with the pointer because the data may hold zero bytes.
        mLog->calls.push_back(
            {"Write", length, std::string(static_cast<const char*>(source), length)});
        if (mLog->writeError != 0) {
            // Part of the bytes land, then the disk is full.
            mInner.Write(source, length / 2);
            errno = mLog->writeError;
            throw OVDiskFullException(mLog->writeError);
        }
        mInner.Write(source, length);
    }
    std::int32_t Read(void* destination, std::int32_t length) override
    {
        const std::int32_t count = mInner.Read(destination, length);
        // Logs the length asked for, not the count that came back. It comes after the real read,
        // so a read that throws leaves no entry.
        mLog->calls.push_back({"Read", length, {}});
        return count;
    }
    std::int32_t GetPosition() override
    {
        mLog->calls.push_back({"GetPosition", 0, {}});
        return mInner.GetPosition();
    }
    void SetPosition(std::int32_t offset) override
    {
        mLog->calls.push_back({"SetPosition", offset, {}});
        mInner.SetPosition(offset);
    }
    std::int32_t GetSize() override
    {
        mLog->calls.push_back({"GetSize", 0, {}});
        return mInner.GetSize();
    }
    void SetSize(std::int32_t size) override
    {
        mLog->calls.push_back({"SetSize", size, {}});
        mInner.SetSize(size);
    }
    void Flush() override
    {
        mLog->calls.push_back({"Flush", 0, {}});
        mInner.Flush();
    }
    int Open(int mode) override
    {
        mLog->calls.push_back({"Open", mode, {}});
        return mInner.Open(mode);
    }
    int Close() override
    {
        mLog->calls.push_back({"Close", 0, {}});
        return mInner.Close();
    }

private:
    OMFileStreamImp mInner;
    std::shared_ptr<CallLog> mLog;
};

class CountingStreamFactory : public OVStreamFactory
{
public:
    explicit CountingStreamFactory(std::shared_ptr<CallLog> log) : mLog(std::move(log)) {}
    // Each stream gets its own implementation, but they all write to the one log of the fixture.
    OVFileStreamImp* CreateFileStreamImp(const OVFile& file) override
    {
        return new CountingFileStreamImp(file, mLog);
    }

private:
    std::shared_ptr<CallLog> mLog;
};

class OVFileStreamTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        OVStreamFactory::SetInstance(new CountingStreamFactory(mLog));
    }

    // Writes the file to disk first, even when it is to be empty, since opening a missing file for
    // writing fails.
    OVFile MakeFile(const std::string& name, const std::string& contents)
    {
        WriteWholeFile(mFolder / name, contents);
        return OVFile(OVDirectory(OVDirectorySpec(new OMDirectorySpec(mFolder.GetPath()))), name);
    }

    // Shared with the factory and its implementations, so the log lives as long as the last of
    // them.
    std::shared_ptr<CallLog> mLog = std::make_shared<CallLog>();
};

TEST_F(OVFileStreamTest, PatchingInsideTheWindowCostsNoPlatformWrite)
{
    OVFile file = MakeFile("out.bin", "");
    {
        OVFileStream stream(file, OVFileStream::kWriteMode);
        stream.Write("\xFF\xFF\xFF\xFF", 4);
        const std::string body(6000, 'b');
        stream.Write(body.data(), 6000);
        // Goes back to overwrite the first four bytes, as a writer does with a length it learns
        // only later. 4 + 6000 bytes still fit in the window, so neither the move nor the patch
        // reaches the platform.
        stream.SetPosition(0);
        stream.Write("LEN!", 4);
        stream.SetPosition(6004);
        EXPECT_TRUE(mLog->Of("Write").empty());
        EXPECT_TRUE(mLog->Of("SetPosition").empty());
        // The size has to include bytes that are still only in the window: the file on disk is
        // empty at this point.
        EXPECT_EQ(stream.GetSize(), 6004);
        stream.Flush();
    }
    const auto writes = mLog->Of("Write");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].value, 6004);
    EXPECT_EQ(writes[0].bytes.substr(0, 4), "LEN!");
    EXPECT_EQ(ReadWholeFile(file.GetPath()), "LEN!" + std::string(6000, 'b'));
}

TEST_F(OVFileStreamTest, LargeWritesGoStraightToThePlatform)
{
    OVFile file = MakeFile("out.bin", "");
    const std::string block(12000, 'x');
    {
        OVFileStream stream(file, OVFileStream::kWriteMode);
        stream.Write(block.data(), 12000);
        // Checked while the stream is still open, so the write cannot have come from a flush at
        // the end. The count after the scope shows that closing does not write the block a second
        // time.
        const auto writes = mLog->Of("Write");
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].value, 12000);
    }
    EXPECT_EQ(mLog->Of("Write").size(), 1u);
    EXPECT_EQ(ReadWholeFile(file.GetPath()), block);
}

TEST_F(OVFileStreamTest, OneReadFillsTheWindow)
{
    OVFile file = MakeFile("in.bin", "abcde");
    OVFileStream stream(file, OVFileStream::kReadMode);
    EXPECT_EQ(stream.GetSize(), 5);

    char first = 0;
    EXPECT_EQ(stream.Read(&first, 1), 1);
    EXPECT_EQ(first, 'a');
    ASSERT_EQ(mLog->Of("Read").size(), 1u);
    // One byte was asked for, but the window takes in what the file has. The request is cut to the
    // 5 bytes of the file rather than made for a whole window.
    EXPECT_EQ(mLog->Of("Read")[0].value, 5);

    // Compares the count of calls of every kind, so that a hidden move or size query would be
    // noticed as well.
    const std::size_t callsBefore = mLog->calls.size();
    char rest[4] = {};
    EXPECT_EQ(stream.Read(rest, 4), 4);
    EXPECT_EQ(std::string(rest, 4), "bcde");
    EXPECT_EQ(mLog->calls.size(), callsBefore);

    // Back inside the window: still no platform call.
    stream.SetPosition(2);
    EXPECT_EQ(stream.Read(rest, 2), 2);
    EXPECT_EQ(std::string(rest, 2), "cd");
    EXPECT_EQ(mLog->calls.size(), callsBefore);
}

TEST_F(OVFileStreamTest, ReadsAreShortenedAtTheEnd)
{
    OVFile file = MakeFile("in.bin", "abcde");
    OVFileStream stream(file, OVFileStream::kReadMode);
    char bytes[16] = {};
    stream.SetPosition(3);
    // From position 3 of 5 only two bytes are left, so a request for 8 returns 2 and the position
    // stops at 5. Reading again at the end returns 0 without an error.
    EXPECT_EQ(stream.Read(bytes, 8), 2);
    EXPECT_EQ(std::string(bytes, 2), "de");
    EXPECT_EQ(stream.GetPosition(), 5);
    EXPECT_EQ(stream.Read(bytes, 8), 0);
    EXPECT_EQ(stream.GetPosition(), 5);

    std::string big(20000, '\0');
    stream.SetPosition(1);
    // The same rule for a request far larger than the file: from position 1 it returns 4.
    EXPECT_EQ(stream.Read(big.data(), 20000), 4);
    EXPECT_EQ(big.substr(0, 4), "bcde");
}

TEST_F(OVFileStreamTest, ReadsAcrossTheWindowEnd)
{
    std::string contents;
    for (int i = 0; i < 25000; ++i)
        contents += static_cast<char>('a' + i % 26);
    OVFile file = MakeFile("in.bin", contents);
    OVFileStream stream(file, OVFileStream::kReadMode);
    std::string got;
    // 25000 is not a multiple of 7, so the chunks do not line up with the end and the last read
    // returns 3 bytes. The repeating alphabet makes a lost or doubled byte show as a shift.
    char chunk[7];
    std::int32_t count = 0;
    while ((count = stream.Read(chunk, 7)) > 0)
        got.append(chunk, count);
    EXPECT_EQ(got, contents);
}

// After a move back inside the write window, a write that does not fit must
// land at the stream's position, not behind the flushed bytes.
TEST_F(OVFileStreamTest, AnOverflowingWriteAfterAMoveBackLandsAtThePosition)
{
    OVFile file = MakeFile("out.bin", "");
    {
        OVFileStream stream(file, OVFileStream::kWriteMode);
        const std::string head(100, 'a');
        stream.Write(head.data(), 100);
        stream.SetPosition(10);
        const std::string patch(OVFileStream::kBufferSize, 'p');
        // From position 10 this ends 5 bytes past a window that began at 0, so the window has to
        // be written out first. That leaves the platform file at 100, behind the flushed bytes,
        // and without a move back to 10 the patch would be appended there.
        stream.Write(patch.data(), OVFileStream::kBufferSize - 5);
        stream.Write("tail", 4);
        // The tail has to follow the patch directly. The end reached lies beyond the first 100
        // bytes, so position and size agree.
        EXPECT_EQ(stream.GetPosition(), 10 + OVFileStream::kBufferSize - 5 + 4);
        EXPECT_EQ(stream.GetSize(), stream.GetPosition());
        stream.Flush();
    }
    const std::string expected =
        std::string(10, 'a') + std::string(OVFileStream::kBufferSize - 5, 'p') + "tail";
    EXPECT_EQ(ReadWholeFile(file.GetPath()), expected);
}

TEST_F(OVFileStreamTest, MovingOutsideTheWindowWritesItFirst)
{
    OVFile file = MakeFile("out.bin", "");
    {
        OVFileStream stream(file, OVFileStream::kWriteMode);
        stream.Write("0123456789", 10);
        // Position 20 lies beyond the ten bytes held, so they are written now, before the window
        // starts anew.
        stream.SetPosition(20);
        EXPECT_EQ(mLog->Of("Write").size(), 1u);
        stream.Write("xy", 2);
        stream.SetPosition(3);
        // There is no Flush here: what the window still holds must reach the file when the stream
        // is destroyed.
        stream.Write("AB", 2);
    }
    // The AB replaces bytes 3 and 4 only. The gap from 10 to 19, which was skipped and never
    // written, reads as zero bytes.
    EXPECT_EQ(ReadWholeFile(file.GetPath()),
              std::string("012AB56789") + std::string(10, '\0') + "xy");
}

TEST_F(OVFileStreamTest, AnOutputStreamEmptiesTheFileFirst)
{
    OVFile file = MakeFile("out.bin", std::string(100, 'z'));
    {
        OVFileStream stream(file, OVFileStream::kWriteMode);
        // Opening for writing alone keeps the old contents; it is the typed writer built next that
        // cuts the file to 0. The cut goes to the platform at once, before a single byte is
        // written.
        EXPECT_EQ(stream.GetSize(), 100);
        OVOStream writer(stream);
        const auto sizes = mLog->Of("SetSize");
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].value, 0);
        EXPECT_TRUE(mLog->Of("Write").empty());
        EXPECT_EQ(ReadWholeFile(file.GetPath()), "");
        // The file shows the byte order: the highest byte comes first.
        writer.WriteLong(0x01020304);
    }
    EXPECT_EQ(ReadWholeFile(file.GetPath()), "\x01\x02\x03\x04");
}

TEST_F(OVFileStreamTest, AFailedOpenIsKeptAndRefusesWork)
{
    // The stream does not create files; a folder is no file either.
    OVDirectory folder(OVDirectorySpec(new OMDirectorySpec(mFolder.GetPath())));
    // A folder in the place of a file, for the case where the name exists but opening it must
    // still fail.
    folder.CreateSubdirectory("sub");
    const struct
    {
        const char* name;
        int mode;
        int error;
    } cases[] = {
        {"missing.bin", OVFileStream::kReadMode, ENOENT},
        {"missing.bin", OVFileStream::kWriteMode, ENOENT},
        {"sub", OVFileStream::kReadMode, EISDIR},
    };
    for (const auto& c : cases) {
        OVFileStream stream(folder.GetFileObject(c.name), c.mode);
        // The constructor does not throw. It keeps the error number, and each later operation that
        // needs the file throws with it, while the position and size queries answer 0.
        EXPECT_EQ(stream.GetOpenError(), c.error) << c.name;
        EXPECT_EQ(stream.GetPosition(), 0);
        EXPECT_EQ(stream.GetSize(), 0);
        // Serves as the target of the read or the source of the write, depending on the mode.
        char byte = 'x';
        try {
            if (c.mode == OVFileStream::kReadMode)
                stream.Read(&byte, 1);
            else
                stream.Write(&byte, 1);
            ADD_FAILURE() << "no exception for " << c.name;
        } catch (const OVFileException& e) {
            EXPECT_EQ(e.GetCode(), c.error);
        }
        EXPECT_THROW(stream.SetPosition(0), OVFileException);
        EXPECT_THROW(stream.SetSize(0), OVFileException);
        EXPECT_THROW(stream.Flush(), OVFileException);
    }
    // The attempt to write must not have left a new file behind, and an open that failed must not
    // be followed by a close.
    EXPECT_FALSE(PathExists(mFolder / "missing.bin"));
    EXPECT_TRUE(mLog->Of("Close").empty());
}

TEST_F(OVFileStreamTest, TypedStreamsOverAFailedOpenReadNothing)
{
    OVFile missing(OVFileSpec(mFolder / "missing.bin"));
    OVFileStream input(missing, OVFileStream::kReadMode);
    OVIStream reader(input);
    // The 7 must survive, as the reader reports the failure through IsGood and leaves the value
    // alone instead of throwing.
    std::int32_t value = 7;
    reader.ReadLong(value);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(reader.IsGood());

    OVFileStream output(missing, OVFileStream::kWriteMode);
    // Building a writer over the failed stream does not throw, although a writer normally empties
    // its file; the error appears with the first write.
    OVOStream writer(output);
    EXPECT_THROW(writer.WriteLong(1), OVFileException);
}

TEST_F(OVFileStreamTest, AFullDiskIsReported)
{
    OVFile file = MakeFile("out.bin", "");
    OVFileStream stream(file, OVFileStream::kWriteMode);
    const std::string block(100, 'x');
    // These bytes stay in the window, so the full disk is noticed only when Flush tries to write
    // them.
    stream.Write(block.data(), 100);

    mLog->writeError = ENOSPC;
    try {
        stream.Flush();
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const OVDiskFullException& e) {
        EXPECT_EQ(e.GetCode(), ENOSPC);
    }
    // A large write fails the same way.
    const std::string large(20000, 'y');
    // Too large to be held back, so the exception comes from Write itself and not from a later
    // flush.
    EXPECT_THROW(stream.Write(large.data(), 20000), OVDiskFullException);

    // Once there is room again the kept window still reaches the file, in place.
    mLog->writeError = 0;
    stream.SetPosition(0);
    stream.Write("ab", 2);
    stream.Flush();
    // Only the two patched bytes are compared. They prove that the retry starts at the beginning
    // of the file, although the failed write had already put some bytes there.
    EXPECT_EQ(ReadWholeFile(file.GetPath()).substr(0, 2), "ab");
}

// The real descriptor calls on a device that is always full.
TEST_F(OVFileStreamTest, TheDescriptorCallsReportAFullDevice)
{
    OMFile device("/dev/full");
    // A trial open, so that the test is skipped on systems without such a device. It is closed
    // again before the real access opens it on its own.
    if (device.OpenFork(true) != 0)
        GTEST_SKIP() << "/dev/full cannot be opened here";
    device.CloseFork();

    OVFile full(new OMFile("/dev/full"));
    OMFileStreamImp imp(full);
    // Here 1 opens for writing, and a result of 0 means success.
    ASSERT_EQ(imp.Open(1), 0);
    try {
        // There is no window at this level, so even three bytes go straight to the device and fail
        // at once.
        imp.Write("abc", 3);
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const OVDiskFullException& e) {
        EXPECT_EQ(e.GetCode(), ENOSPC);
    }
    // A failed write leaves the descriptor open and it still closes normally; after that, calls on
    // it throw.
    EXPECT_EQ(imp.Close(), 0);
    EXPECT_THROW(imp.GetPosition(), OVFileException);
}

TEST_F(OVFileStreamTest, DescriptorErrorsCarryTheirNumber)
{
    OVFile file = MakeFile("in.bin", "abc");
    OMFileStreamImp imp(file);
    ASSERT_EQ(imp.Open(0), 0);
    // Opened for reading only.
    try {
        imp.Write("x", 1);
        ADD_FAILURE();
    } catch (const OVFileException& e) {
        // The number is the one the system gives for writing through a descriptor opened only for
        // reading.
        EXPECT_EQ(e.GetCode(), EBADF);
    }
    EXPECT_THROW(imp.SetSize(0), OVFileException);
    EXPECT_THROW(imp.SetPosition(-1), OVFileException);
    char bytes[8];
    // The refused calls before this must not have moved the position or cut the file: all three
    // bytes are still there to read.
    EXPECT_EQ(imp.Read(bytes, 8), 3);
    EXPECT_EQ(imp.GetPosition(), 3);
    EXPECT_EQ(imp.GetSize(), 3);
    EXPECT_GE(imp.GetForkRefNum(), 0);
    EXPECT_EQ(imp.Close(), 0);
    // The descriptor number is reset to -1 on closing, so a stale one cannot be mistaken for an
    // open file.
    EXPECT_EQ(imp.GetForkRefNum(), -1);
}

TEST_F(OVFileStreamTest, TheByteStoreChecksMovesAgainstTheSize)
{
    OVFile file = MakeFile("in.bin", "abcde");
    OVFileStream stream(file, OVFileStream::kReadMode);
    // Works on the stream by pointer and is declared after it, so it is gone before the stream is.
    OVFileStreamIMP store(&stream);
    const std::size_t callsBefore = mLog->calls.size();
    // A move to the position it already has costs nothing, not even a query of the size.
    store.SetPosition(0);
    EXPECT_EQ(mLog->calls.size(), callsBefore);
    // The end itself, 5 in a file of 5 bytes, is a valid position; one further is refused. The
    // stream beneath is less strict and, in write mode, lets a move go past the end.
    store.SetPosition(5);
    EXPECT_EQ(store.GetPosition(), 5);
    EXPECT_THROW(store.SetPosition(6), OVAssert);
}

// An object whose length is patched in front of it once it is written.
class NoteObject : public OVStreamObject
{
public:
    // Has to take the fields in the order in which Write puts them, as nothing in the data tells
    // them apart.
    void Read(OVIStream& stream) override { stream.ReadStdString(mText).ReadLong(mNumber); }
    void Write(OVOStream& stream) override { stream.WriteStdString(mText).WriteLong(mNumber); }
    std::string mText;
    std::int32_t mNumber = 0;
};

TEST_F(OVFileStreamTest, TypedStreamsRoundTripThroughAFile)
{
    OVFile file = MakeFile("doc.bin", "");
    {
        OVFileStream stream(file, OVFileStream::kWriteMode);
        OVOStream writer(stream);
        NoteObject note;
        note.mText = "Scene Heading";
        note.mNumber = 42;
        // The object sits between two plain values, so a wrong length in front of it or a body
        // read too far would spoil the text that follows.
        writer.WriteLong(1).WriteObject(note).WriteStdString("end");
        stream.Flush();
    }
    // One write at flush time, the patched length included.
    EXPECT_EQ(mLog->Of("Write").size(), 1u);
    OVFileStream stream(file, OVFileStream::kReadMode);
    OVIStream reader(stream);
    std::int32_t first = 0;
    NoteObject note;
    std::string last;
    reader.ReadLong(first).ReadObject(note).ReadStdString(last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(note.mText, "Scene Heading");
    EXPECT_EQ(note.mNumber, 42);
    EXPECT_EQ(last, "end");
    // Nothing may be left over once the last value is read.
    EXPECT_EQ(reader.GetPosition(), reader.GetSize());
}

// Copies a file through a reader and a writer in the given chunk sizes.
void CopyThroughStreams(const OVFile& source, const OVFile& target, std::int32_t readSize,
                        std::int32_t writeSize)
{
    OVFileStream input(source, OVFileStream::kReadMode);
    OVIStream reader(input);
    std::string contents;
    std::vector<char> chunk(readSize);
    // The whole source is gathered in memory before the target is opened, so the read and write
    // chunks need not match.
    while (reader.GetPosition() < reader.GetSize()) {
        // The last chunk is cut to what is left, so the reader is never asked for bytes beyond the
        // end. With 51200 bytes in chunks of 3, the last one holds 2.
        const std::int32_t count = std::min(readSize, reader.GetSize() - reader.GetPosition());
        reader.ReadBytes(chunk.data(), count);
        contents.append(chunk.data(), count);
    }

    OVFileStream output(target, OVFileStream::kWriteMode);
    OVOStream writer(output);
    for (std::size_t at = 0; at < contents.size(); at += writeSize) {
        // Cuts the final piece in the same way: 51200 bytes in chunks of 7 leave 2 at the end.
        const auto count = std::min<std::size_t>(writeSize, contents.size() - at);
        writer.WriteBytes(contents.data() + at, static_cast<std::int32_t>(count));
    }
    output.Flush();
}

TEST_F(OVFileStreamTest, CopiesA50KBFileIdentically)
{
    // The real platform access alone, without the counting decorator.
    OVStreamFactory::SetInstance(new OMStreamFactory);
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::string contents(50 * 1024, '\0');
    for (char& c : contents)
        c = static_cast<char>(random());
    const OVFile source = MakeFile("source.bin", contents);

    // Starts with text of its own, which must be gone after the copy.
    const OVFile small = MakeFile("small.bin", "stale contents to be cut");
    // Tiny chunks of unequal size go through the window many times and cross its end at odd
    // places.
    CopyThroughStreams(source, small, 3, 7);
    // Compares inside EXPECT_TRUE, so that a mismatch does not print both 50 KB strings.
    EXPECT_TRUE(ReadWholeFile(small.GetPath()) == contents);

    const OVFile blocks = MakeFile("blocks.bin", "");
    // Chunks of 20 KB take the path for large blocks instead; the last one is 10 KB.
    CopyThroughStreams(source, blocks, 20 * 1024, 20 * 1024);
    EXPECT_TRUE(ReadWholeFile(blocks.GetPath()) == contents);
}

} // namespace
