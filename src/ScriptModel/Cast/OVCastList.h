#pragma once

#include "OVCastMember.h"

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <vector>

// The characters of a scene (or of the whole script) in display order. The
// list's own insertions keep it free of duplicates and in upper case, and
// keep it in the sort order of the script that owns it: a caller that knows
// that script passes its sort kind; without one the front window's script's
// kind is taken.
class OVCastList
{
public:
    using Members = std::list<OVCastMember>;

    // Sort kinds: by name; speaking members in their order of appearance,
    // then the others by name. Any other kind (the user's custom order)
    // leaves the order as it is.
    static constexpr int kSortByName = 0;
    static constexpr int kSortByAppearance = 1;
    static constexpr int kSortCustom = 2;

    OVCastList() = default;

    Members::iterator Begin() { return mCastMembers.begin(); }
    Members::iterator End() { return mCastMembers.end(); }
    Members::const_iterator Begin() const { return mCastMembers.begin(); }
    Members::const_iterator End() const { return mCastMembers.end(); }
    std::size_t Size() const { return mCastMembers.size(); }
    // An index of 0 or less names the first member; std::out_of_range for an
    // index at or past the size, or on an empty list.
    const std::string& GetName(int index) const;

    // Ignoring case.
    bool Contains(const std::string& name) const;
    // Appends the member with its name in upper case unless the list holds
    // the name in some case; re-sorts in every case.
    void AddMember(const std::string& name, const std::string& arcBeat, bool speaking);
    void AddMember(const std::string& name, const std::string& arcBeat, bool speaking,
                   int sortKind);
    // The first member of the name (ignoring case) that does not speak; a
    // speaking member is never removed.
    void RemoveMember(const std::string& name);
    // A character renamed: members of the old member's exact name go; a
    // member already named like the new name (ignoring case) keeps its arc
    // beat and speaks when the old member spoke; with none, the new name is
    // appended with the old member's arc beat and flag. Then re-sorts.
    void RenameMember(const OVCastMember& member, const std::string& newName);
    void RenameMember(const OVCastMember& member, const std::string& newName, int sortKind);
    // Sets the arc beat of every member of the exact name; with none, adds a
    // non-speaking member.
    void SetArcBeat(const std::string& name, const std::string& arcBeat);
    void SetArcBeat(const std::string& name, const std::string& arcBeat, int sortKind);
    // Appends the member as it is: no case change, no duplicate check, no
    // sort. For lists built member by member from the text.
    void AppendMember(const OVCastMember& member) { mCastMembers.push_back(member); }
    // Stable.
    void Sort(int kind);
    // Stable: members whose names the order holds (compared exactly) in that
    // order, then the others as they stood.
    void SortByOrder(const std::vector<std::string>& order);
    // Moves the member at from directly before the member at to, never
    // re-sorting. Either index -1: nothing. An index of 0 or less names the
    // first member; a from at or past the size names none (nothing moves),
    // a to at or past the size names the end.
    void MoveMember(int from, int to);

    // The sort kind of the front window's script, which the window layer
    // installs; without one, lists sort by name. Process-wide.
    static void SetSortKindSource(std::function<int()> source);
    static int GetFrontSortKind();

private:
    Members mCastMembers;
};
