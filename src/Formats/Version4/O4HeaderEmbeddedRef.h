#pragma once

#include "O4EmbeddedRef.h"

#include <string>

// A header field of a version-4 header text: the kind, then the text the
// field showed.
class O4HeaderEmbeddedRef : public O4EmbeddedRef
{
public:
    O4HeaderEmbeddedRef();
    ~O4HeaderEmbeddedRef() override;

    void Pack(quire_unpack_walker* walker) override;
    // An item without a field text keeps the text read before: one object
    // serves all the fields of a header.
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::string mFieldText;
};
