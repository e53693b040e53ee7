#pragma once

#include "OVFontSpec.h"
#include "OVNameObject.h"
#include "OVParagraphSpec.h"

#include <string>

// One paragraph style of a script: its name, font and paragraph layout (whose
// style-sheet id ties paragraphs to it), a shortcut key, the name of the
// element that follows on Return, and the standard element whose pagination
// rules it follows. The type is never stored: it is resolved from the name on
// first use and cached, and so is the paginate-as type.
class OVElement : public OVNameObject
{
public:
    class OVElementType;
    class OVInvalidElement;
    class OVUserDefined;
    class OVGeneral;
    class OVSceneHeading;
    class OVAction;
    class OVCharacter;
    class OVParenthetical;
    class OVDialogue;
    class OVTransition;
    class OVShot;
    class OVAct;
    class OVCastList;

    // Type codes; 11 is not used.
    static constexpr int kInvalidType = 0;
    static constexpr int kUserDefinedType = 1;
    static constexpr int kGeneralType = 2;
    static constexpr int kSceneHeadingType = 3;
    static constexpr int kActionType = 4;
    static constexpr int kCharacterType = 5;
    static constexpr int kParentheticalType = 6;
    static constexpr int kDialogueType = 7;
    static constexpr int kTransitionType = 8;
    static constexpr int kShotType = 9;
    static constexpr int kActType = 10;
    static constexpr int kCastListType = 12;

    // The type label written for an unset type name.
    static constexpr const char* kPlaceholderTypeName = "dummy";

    // No name, the default font at 12 points in black on white, a default
    // paragraph layout, no shortcut, Return key, type name or paginate-as.
    OVElement();
    // A copy starts with an empty type name (see the assignment).
    OVElement(const OVElement& other);
    // Copies everything but the type name, which keeps its value, and leaves
    // both types to be resolved again.
    OVElement& operator=(const OVElement& other);
    ~OVElement() override;

    // The name, the font and paragraph specifications as framed objects, then
    // the Return key, the paginate-as name, the shortcut and the type name
    // (written as the type's label while it is unset).
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    void SetName(const std::string& name) override;

    OVFontSpec& GetFontSpec() { return mFontSpec; }
    const OVFontSpec& GetFontSpec() const { return mFontSpec; }
    OVParagraphSpec& GetParagraphSpec() { return mParagraphSpec; }
    const OVParagraphSpec& GetParagraphSpec() const { return mParagraphSpec; }

    std::string GetShortcut() const { return mShortcut; }
    void SetShortcut(const std::string& shortcut) { mShortcut = shortcut; }
    std::string GetReturnKey() const { return mReturnKey; }
    void SetReturnKey(const std::string& returnKey) { mReturnKey = returnKey; }
    std::string GetPaginateAs() const { return mPaginateAs; }
    void SetPaginateAs(const std::string& paginateAs);

    const OVElementType* GetElementType() const;
    int GetTypeCode() const;
    // 0 for no element.
    static int GetTypeCode(const OVElement* element);
    // The code of the standard type named by the paginate-as name, else the
    // element's own type code.
    int GetPaginateAsTypeCode() const;
    // The code of the element that Tab leads to from a paragraph of this
    // element (see OVElementType).
    int GetNextTypeCode(bool backward, bool empty) const;

    // What the user sees: the seven first standard names through
    // "Additional Strings", any other name as it is.
    std::string GetDisplayName() const;
    // The paragraph style name of exported text: the type's tag for Scene
    // Heading to Transition, else the name in capitals.
    std::string GetStyleName() const;
    // The standard name of a type code; empty for codes without one.
    static std::string GetDefaultName(int typeCode);

    void ResolveElementType() const;
    // An unset type name (empty or the placeholder) becomes the type's label.
    void UpdateTypeName();

    // Names compare ignoring case; the type name and the object id take no
    // part.
    bool operator==(const OVElement& other) const;
    bool operator!=(const OVElement& other) const { return !(*this == other); }

private:
    void ResetTypes() const;

    OVFontSpec mFontSpec;
    OVParagraphSpec mParagraphSpec;
    std::string mShortcut;
    std::string mReturnKey;
    std::string mTypeName;
    std::string mPaginateAs;
    // Caches; the invalid type means not resolved yet.
    mutable const OVElementType* mElementType;
    mutable const OVElementType* mPaginateAsType;
};

// The no-element value: copied where a paragraph has no element and compared
// against.
extern const OVElement gEmptyElement;
