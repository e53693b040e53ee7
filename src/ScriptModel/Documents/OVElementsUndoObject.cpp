#include "OVElementsUndoObject.h"

#include "OVElement.h"
#include "OVNullUndoObject.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"

#include <cstdint>
#include <functional>

namespace {

// Calls `visit` with the start of each paragraph in text order, as the
// paragraphs stand after the previous call; the empty one after a last
// return is left out, as an element change leaves it.
void ForEachParagraph(OVSPText& text, const std::function<void(std::size_t, std::int32_t)>& visit)
{
    std::int32_t at = 0;
    for (std::size_t index = 0;; ++index) {
        const std::int32_t start = text.GetParagraphRange(at).mStart;
        visit(index, start);
        // The visit may have added or taken away a parenthesis.
        const OVGenericRange<int> paragraph = text.GetParagraphRange(start);
        if (paragraph.mEnd <= at || paragraph.mEnd >= text.GetTextLength())
            break;
        at = paragraph.mEnd;
    }
}

} // namespace

OVElementsUndoObject::OVElementsUndoObject(OVSPDocument& document, const OVElementList& elements)
    : mDocument(document), mElements(elements)
{
    OVSPText* text = document.GetSPText();
    if (!text || text->GetTextLength() == 0)
        return;
    ForEachParagraph(*text, [&](std::size_t, std::int32_t start) {
        const OVElement* element = text->GetElementAt(OVTextPosition(start));
        mParagraphElements.push_back(element ? element->GetName() : std::string());
    });
}

OVElementsUndoObject::~OVElementsUndoObject() = default;

std::unique_ptr<OVUndoObject> OVElementsUndoObject::Undo()
{
    OVScript* script = mDocument.GetScript();
    OVSPText* text = mDocument.GetSPText();
    if (!script || !text)
        return nullptr;
    auto opposite = std::make_unique<OVElementsUndoObject>(mDocument, script->GetElementList());
    // Paragraphs of an element the list drops become Action in steps of
    // their own; while this step replays they must not become steps.
    OVUndoMgr* manager = text->GetUndoMgr();
    const bool suspend = manager && !manager->HasOpenGroup();
    if (suspend)
        manager->SetOpenGroup(std::make_unique<OVNullUndoObject>());
    mDocument.SetElements(mElements);
    RestoreParagraphElements();
    if (suspend)
        manager->SetOpenGroup(nullptr);
    return opposite;
}

void OVElementsUndoObject::RestoreParagraphElements()
{
    OVSPText* text = mDocument.GetSPText();
    OVScript* script = mDocument.GetScript();
    if (!text || !script || mParagraphElements.empty() || text->GetTextLength() == 0)
        return;
    OVElementList& elements = script->GetElementList();
    ForEachParagraph(*text, [&](std::size_t index, std::int32_t start) {
        if (index >= mParagraphElements.size() || mParagraphElements[index].empty())
            return;
        const OVElement* now = text->GetElementAt(OVTextPosition(start));
        if (now && now->GetName() == mParagraphElements[index])
            return;
        if (OVElement* element = elements.FindByName(mParagraphElements[index]))
            text->ApplyElement(*element, OVRangeSpec(text->GetParagraphTextRange(start)), false);
    });
}
