#pragma once

#include "OVException.h"

// A failed internal check. Derived privately so that a handler for
// OVException (or std::exception) does not swallow it.
class OVAssert : private OVException
{
public:
    // The file is a path literal; it is kept, never copied or freed.
    OVAssert(int line, const char* file);
    ~OVAssert() override;

    using OVException::GetCode;
    using OVException::GetMessage;

    const char* GetFile() const;
    int GetLine() const;

private:
    const char* mFile;
    int mLine;
};

// Throws OVAssert with the current line and source path when the condition fails.
#define OV_ASSERT(condition)                                                                       \
    do {                                                                                           \
        if (!(condition))                                                                          \
            throw OVAssert(__LINE__, __FILE__);                                                    \
    } while (false)
