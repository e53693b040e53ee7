#pragma once

#include <memory>
#include <vector>

class OVEmbedRefHolder;

// Holders of embedded objects set aside while a text is replaced; the
// vector owns the holders it holds and deletes them with itself.
class OVEmbedRefHolderVector : public std::vector<OVEmbedRefHolder*>
{
public:
    OVEmbedRefHolderVector();
    virtual ~OVEmbedRefHolderVector();

    OVEmbedRefHolderVector(const OVEmbedRefHolderVector&) = delete;
    OVEmbedRefHolderVector& operator=(const OVEmbedRefHolderVector&) = delete;
};

// An empty vector on the heap.
std::unique_ptr<OVEmbedRefHolderVector> NewEmbedRefHolderVector();
