// The online project service's responses as they come over a connection:
// the first read ends the first byte's count of bytes after the header block
// (or takes everything when there is none), and a later read of the missing
// body bytes gets the rest only when the rest holds them. The message never
// holds a byte that did not arrive, has headers only when a whole header
// block came, and its length is its body's. Its project list and save date
// are then read as the client reads them; a file name it keeps from the
// list never leaves the folder. Its body is also read as a version list: no
// line break or TAB lands in a version's number, draft name or comment.
// Read again with a limit, the message never keeps more body than the limit,
// and only a whole header block and length count as a whole answer.

#include "FuzzSupport.h"
#include "OVCorlanData.h"
#include "OVCorlanProject.h"
#include "OVCorlanSocket.h"
#include "OVCorlanVersionList.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class ArrivedBytes : public OVCorlanSocket
{
public:
    ArrivedBytes(const std::string& text, std::size_t extra)
    {
        const std::size_t end = text.find("\r\n\r\n");
        const std::size_t first =
            end == std::string::npos ? text.size() : std::min(text.size(), end + 4 + extra);
        mFirst = text.substr(0, first);
        mRest = text.substr(first);
    }

    OVCorlanData& GetResponse() override { return mResponse; }
    int GetStatus() const override { return kConnected; }
    bool IsOpen() const override { return true; }
    void Write(const std::string&) override {}
    std::string ReadUntil(const std::string&) override { return mFirst; }
    std::string Read(long long count) override
    {
        if (count <= 0 ||
            static_cast<unsigned long long>(mRest.size()) < static_cast<unsigned long long>(count))
            return std::string();
        std::string rest;
        rest.swap(mRest);
        return rest;
    }

private:
    std::string mFirst;
    std::string mRest;
    OVCorlanData mResponse;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text = TextOf(data + 1, size - 1);
    ArrivedBytes socket(text, data[0]);
    OVCorlanData response;
    response.Read(socket);
    if (response.GetBody().size() > text.size())
        std::abort();
    if (!response.GetHeaders().empty() && text.find("\r\n\r\n") == std::string::npos)
        std::abort();
    if (!response.GetBody().empty() && response.GetContentLength() != response.GetBody().size())
        std::abort();

    // The same bytes read with a limit of the first byte's count: nothing
    // past it is kept, and a whole answer is exactly its length.
    {
        ArrivedBytes again(text, data[0]);
        OVCorlanData bounded;
        const OVCorlanFailure failure = bounded.Read(again, data[0]);
        if (bounded.GetBody().size() > data[0])
            std::abort();
        if (failure == OVCorlanFailure::kNone && !bounded.GetBody().empty() &&
            bounded.GetBody().size() != bounded.GetContentLength())
            std::abort();
        if (failure == OVCorlanFailure::kNone && text.find("\r\n\r\n") == std::string::npos)
            std::abort();
    }

    const std::string list = response.GetHeader("ProjectList");
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = list.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > start) {
            const std::string record = list.substr(start, stop - start);
            const OVCorlanProject project(record, '\t');
            if (project.GetFileID().find_first_of("\t\r\n") != std::string::npos)
                std::abort();
            // A name the client takes names a file inside its folder.
            const std::string name = OVCorlanProject::RecordFileName(record, '\t');
            if (OVCorlanProject::IsPlainFileName(name) &&
                (name.find('/') != std::string::npos || name.find('\0') != std::string::npos ||
                 name == "." || name == ".."))
                std::abort();
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const std::string date = OVCorlanProject::FormatServerDate(response.GetHeader("FileSaveDate"));
    if (date.size() > 64)
        std::abort();

    OVCorlanVersionList versions;
    versions.Parse(response.GetBody());
    for (const OVCorlanVersion& version : versions.mVersions) {
        for (const std::string* field : {&version.mVersion, &version.mDraftName, &version.mComment})
            if (field->find_first_of("\t\r\n") != std::string::npos)
                std::abort();
        if (version.mSaveDate.size() > 64)
            std::abort();
    }
    return 0;
}
