#pragma once

#include <cstdint>
#include <string>

class OVMultiPageText;
class OVQuireDocument;

// What one header or footer field shows on one page of a paged text: made
// while the field is filled in and deleted as soon as it has given its text.
class OVHeaderDisplayObject
{
public:
    OVHeaderDisplayObject(std::int32_t fieldKind, OVMultiPageText* text);
    virtual ~OVHeaderDisplayObject();

    OVHeaderDisplayObject(const OVHeaderDisplayObject&) = delete;
    OVHeaderDisplayObject& operator=(const OVHeaderDisplayObject&) = delete;

    // The field's text on the page (counted from 0): the page label, or
    // today's short date. Never fails; a kind with no value here is empty.
    virtual std::string GetText(std::int32_t pageIndex);
    // Whether the document holds this object's text as a script's title
    // page; no document here is one.
    virtual bool IsOwnerDocument(OVQuireDocument* document);

    std::int32_t GetFieldKind() const { return mFieldKind; }
    OVMultiPageText* GetMultiPageText() const { return mText; }

private:
    std::int32_t mFieldKind;
    OVMultiPageText* mText;
};
