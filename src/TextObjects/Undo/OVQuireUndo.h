#pragma once

#include "OVUndoObject.h"

#include <memory>
#include <vector>

class OVQuireText;
class OVQuireUndoAtom;

// One undo step of a text: the engine undo records taken while its edit
// commands ran, applied from last to first. Successive typed characters
// extend one record.
class OVQuireUndo : public OVUndoObject
{
public:
    OVQuireUndo(int kind, OVQuireText* text);
    ~OVQuireUndo() override;

    std::unique_ptr<OVUndoObject> Undo() override;
    // The "Core" text of the kind, or the base name.
    std::string GetName() const override;
    // Kinds 1, 3, 4 and 5 carry integers (or a document) in the key and
    // text pointers.
    void TrackEdit(int editKind, const OVKey* key, const std::string* text) override;
    bool IsEmpty() const override;
    bool CanMerge(int commandKind, OVUndoObject* top) override;
    bool RecordsTextEdits() const override;
    void GroupClosed() override;
    // The script text restores its own data here; `opposite` is the step
    // that undoes this one's undoing.
    virtual void RestoreExtraState(OVQuireUndo& opposite);

    int GetKind() const { return mKind; }
    std::size_t GetAtomCount() const { return mAtoms.size(); }

private:
    void AddAtom(int editKind, const OVKey* key, const std::string* text);
    void CloseFormatAtom();
    void RecordKey(OVQuireUndoAtom& atom, const OVKey& key);
    void Extend(OVQuireUndoAtom& atom, std::int32_t n);
    bool ContinuesTyping(const OVQuireUndoAtom& atom, std::int32_t offset) const;
    std::int32_t SelectionStart() const;

    int mKind;
    // The last atom is a format record that takes every format change until
    // another atom follows or the group closes.
    bool mFormatOpen;
    bool mReturnTyped;
    bool mMergeAllowed;
    OVQuireText* mText;
    std::vector<std::unique_ptr<OVQuireUndoAtom>> mAtoms;
};
