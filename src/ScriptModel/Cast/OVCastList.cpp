/*
 * Holds the members in display order and changes them by adding, renaming, re-beating or moving.
 * AddMember and RenameMember end with a sort, while RemoveMember and MoveMember leave the other
 * members in the order they had. The overloads without a sort kind ask GetFrontSortKind and hand
 * its answer to the overload that does the work. That answer comes from one callback shared by the
 * whole process, so it depends on what is installed at the moment of the call.
 */
#include "OVCastList.h"

#include "OVStringUtilities.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A static inside the function is built on first use, so a source can be installed even while
// other statics are still being initialized. It starts as an empty function.
std::function<int()>& SortKindSource()
{
    static std::function<int()> source;
    return source;
}

std::string UpperCased(std::string name)
{
    UpperCaseRange(name.data(), name.data() + name.size());
    return name;
}

} // namespace

const std::string& OVCastList::GetName(int index) const
{
    // Negative values are clamped before the cast; cast directly, -5 would turn into a huge
    // unsigned position.
    const std::size_t position = index <= 0 ? 0 : static_cast<std::size_t>(index);
    if (position >= mCastMembers.size())
        throw std::out_of_range("cast list index out of range");
    return std::next(mCastMembers.begin(), static_cast<std::ptrdiff_t>(position))->GetName();
}

void OVCastList::MoveMember(int from, int to)
{
    // Only -1 stops the move; other negative indexes are clamped to the first member below.
    if (from == -1 || to == -1)
        return;
    const std::size_t size = mCastMembers.size();
    const std::size_t fromIndex = from <= 0 ? 0 : static_cast<std::size_t>(from);
    if (fromIndex >= size)
        return;
    const std::size_t toIndex = to <= 0 ? 0 : std::min(static_cast<std::size_t>(to), size);
    const auto moving = std::next(mCastMembers.begin(), static_cast<std::ptrdiff_t>(fromIndex));
    const auto before = std::next(mCastMembers.begin(), static_cast<std::ptrdiff_t>(toIndex));
    // The member already stands there when the target is itself or its successor. In A B C, moving
    // 1 to 2 changes nothing, 0 to 2 gives B A C, and 0 to 3 gives B C A.
    if (moving == before || std::next(moving) == before)
        return;
    mCastMembers.splice(before, mCastMembers, moving);
}

bool OVCastList::Contains(const std::string& name) const
{
    return std::any_of(mCastMembers.begin(), mCastMembers.end(),
                       [&](const OVCastMember& m) { return EqualsNoCase(m.GetName(), name); });
}

void OVCastList::AddMember(const std::string& name, const std::string& arcBeat, bool speaking)
{
    AddMember(name, arcBeat, speaking, GetFrontSortKind());
}

void OVCastList::AddMember(const std::string& name, const std::string& arcBeat, bool speaking,
                           int sortKind)
{
    const std::string upper = UpperCased(name);
    // For a name already held, the given arc beat and speaking flag are dropped and the member
    // keeps its own.
    if (!Contains(upper))
        mCastMembers.emplace_back(upper, arcBeat, speaking);
    Sort(sortKind);
}

void OVCastList::RemoveMember(const std::string& name)
{
    // The search passes over a speaking member of the name and goes on to a silent one further
    // down, if there is one.
    const auto found =
        std::find_if(mCastMembers.begin(), mCastMembers.end(), [&](const OVCastMember& m) {
            return EqualsNoCase(m.GetName(), name) && !m.IsSpeaking();
        });
    if (found != mCastMembers.end())
        mCastMembers.erase(found);
}

void OVCastList::RenameMember(const OVCastMember& member, const std::string& newName)
{
    RenameMember(member, newName, GetFrontSortKind());
}

void OVCastList::RenameMember(const OVCastMember& member, const std::string& newName, int sortKind)
{
    // The member may be one of the list's own: keep what is needed of it.
    const std::string oldName = member.GetName();
    const std::string arcBeat = member.GetArcBeat();
    const bool speaking = member.IsSpeaking();

    // The old name must go before the new one is looked for. When "Bob" becomes "BOB", the old
    // member would otherwise match the new name ignoring case and stay as it was.
    mCastMembers.remove_if([&](const OVCastMember& m) { return m.GetName() == oldName; });
    bool hit = false;
    for (OVCastMember& m : mCastMembers) {
        if (!EqualsNoCase(m.GetName(), newName))
            continue;
        hit = true;
        // The flag is only ever raised: a member who speaks is not silenced by taking over a
        // silent one.
        if (!m.IsSpeaking())
            m.SetSpeaking(speaking);
    }
    if (!hit)
        mCastMembers.emplace_back(UpperCased(newName), arcBeat, speaking);
    Sort(sortKind);
}

void OVCastList::SetArcBeat(const std::string& name, const std::string& arcBeat)
{
    SetArcBeat(name, arcBeat, GetFrontSortKind());
}

void OVCastList::SetArcBeat(const std::string& name, const std::string& arcBeat, int sortKind)
{
    // A match changes the beat in place without a sort; only the path through AddMember sorts.
    bool matched = false;
    for (OVCastMember& m : mCastMembers) {
        if (m.GetName() == name) {
            m.SetArcBeat(arcBeat);
            matched = true;
        }
    }
    if (!matched)
        AddMember(name, arcBeat, false, sortKind);
}

void OVCastList::Sort(int kind)
{
    if (kind == kSortByName) {
        mCastMembers.sort();
    } else if (kind == kSortByAppearance) {
        // The names are copied first because the sort relinks the list, so positions must come
        // from the order before it. With B and A speaking and Z and C silent, B Z A C becomes B A
        // C Z.
        std::vector<std::string> appearance;
        for (const OVCastMember& m : mCastMembers)
            appearance.push_back(m.GetName());
        const auto position = [&](const std::string& name) {
            return std::find(appearance.begin(), appearance.end(), name) - appearance.begin();
        };
        mCastMembers.sort([&](const OVCastMember& a, const OVCastMember& b) {
            if (a.IsSpeaking() != b.IsSpeaking())
                return a.IsSpeaking();
            if (!a.IsSpeaking())
                return a < b;
            return position(a.GetName()) < position(b.GetName());
        });
    }
}

void OVCastList::SortByOrder(const std::vector<std::string>& order)
{
    // A name missing from the order gets the position order.size(), after all listed ones, and the
    // stable sort keeps such members as they stood. With the order ANNA, BOB, the list CARL, BOB,
    // ANNA has positions 2, 1, 0 and becomes ANNA, BOB, CARL.
    const auto position = [&](const OVCastMember& member) {
        return std::find(order.begin(), order.end(), member.GetName()) - order.begin();
    };
    mCastMembers.sort(
        [&](const OVCastMember& a, const OVCastMember& b) { return position(a) < position(b); });
}

void OVCastList::SetSortKindSource(std::function<int()> source)
{
    SortKindSource() = std::move(source);
}

int OVCastList::GetFrontSortKind()
{
    const std::function<int()>& source = SortKindSource();
    // Calling an empty std::function throws, so it is tested first.
    return source ? source() : kSortByName;
}
