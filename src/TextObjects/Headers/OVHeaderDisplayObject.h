#pragma once

#include <cstdint>
#include <string>

class OVDocument;
class OVMultiPageText;

// What one header or footer field shows on one page of a paged text: made
// while the field is filled in and deleted as soon as it has given its text.
class OVHeaderDisplayObject
{
public:
    OVHeaderDisplayObject(std::int32_t fieldKind, OVMultiPageText* text);
    virtual ~OVHeaderDisplayObject();

    OVHeaderDisplayObject(const OVHeaderDisplayObject&) = delete;
    OVHeaderDisplayObject& operator=(const OVHeaderDisplayObject&) = delete;

    // The field's text on the page (counted from 0): the page label,
    // today's short date, or the title of the open document whose text
    // this is (as its main text or its title page; empty when its window
    // has none). Never fails; a kind with no value here is empty.
    virtual std::string GetText(std::int32_t pageIndex);
    // Whether the document keeps this object's text as its title page.
    virtual bool IsOwnerDocument(OVDocument* document);

    std::int32_t GetFieldKind() const { return mFieldKind; }
    OVMultiPageText* GetMultiPageText() const { return mText; }

private:
    // The title of the first open document that keeps the text.
    std::string OwnerTitle();

    std::int32_t mFieldKind;
    OVMultiPageText* mText;
};
