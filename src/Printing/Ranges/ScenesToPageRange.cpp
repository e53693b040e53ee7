/*
 * Turns a typed scene list into page labels in two steps: the tokens become scene numbers, then
 * the scenes with those effective numbers give their labels. SceneNumbering is built once per call
 * and answers the lookups from its own copies of the scenes. The labels gather in a set, which
 * drops duplicates and fixes the order, so "10" comes before "2".
 */
#include "ScenesToPageRange.h"

#include "OVScene.h"
#include "OVScript.h"
#include "OVStringUtilities.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Blanks go first; then the text is cut at every separator character and
// the empty pieces are dropped.
std::vector<std::string> SplitSceneList(const std::string& text,
                                        const std::vector<std::string>& separators)
{
    // Blanks vanish rather than separate, so "3 - 5" reads as "3-5".
    std::string compact;
    for (const char c : text)
        if (c != ' ')
            compact += c;
    return SplitAtCharacters(compact, separators);
}

// A script's scenes with their numbers, read once.
class SceneNumbering
{
public:
    explicit SceneNumbering(OVScript& script)
        : mScenes(script.GetScenesBegin(), script.GetScenesEnd())
    {
        for (const OVScene& scene : mScenes) {
            mNumbers.push_back(scene.GetSceneNumber());
            if (!mNumbers.back().empty())
                mUsedNumbers.insert(mNumbers.back());
        }
        // Runs after all numbers are known, since a later scene may own the number that an
        // unnumbered one would get from its place. With numbers "1", "", "3" the second scene
        // becomes "2"; with "2", "", "3" it stays empty and cannot be named.
        for (std::size_t i = 0; i < mScenes.size(); ++i) {
            if (!mNumbers[i].empty()) {
                mEffective.push_back(mNumbers[i]);
                continue;
            }
            const std::string place = std::to_string(i + 1);
            mEffective.push_back(mUsedNumbers.count(place) ? std::string() : place);
        }
    }

    std::size_t GetCount() const { return mScenes.size(); }
    const OVScene& GetScene(std::size_t i) const { return mScenes[i]; }
    const std::string& GetNumber(std::size_t i) const { return mNumbers[i]; }
    const std::string& GetEffective(std::size_t i) const { return mEffective[i]; }

    // A scene's own number is tried first; its place counts only when no scene carries the token
    // as a number.
    bool Matches(std::size_t i, const std::string& token) const
    {
        if (mNumbers[i] == token)
            return true;
        if (mUsedNumbers.count(token))
            return false;
        return mEffective[i] == token;
    }

    // The first (or last) scene in script order that matches; -1 for none.
    std::ptrdiff_t Find(const std::string& token, bool last) const
    {
        std::ptrdiff_t found = -1;
        for (std::size_t i = 0; i < mScenes.size(); ++i) {
            if (!Matches(i, token))
                continue;
            found = static_cast<std::ptrdiff_t>(i);
            if (!last)
                break;
        }
        return found;
    }

private:
    std::vector<OVScene> mScenes;
    std::vector<std::string> mNumbers;
    std::vector<std::string> mEffective;
    std::set<std::string> mUsedNumbers;
};

} // namespace

std::string ScenesToPageRange(const std::string& scenes, OVScript* script)
{
    if (!script)
        return std::string();
    const SceneNumbering numbering(*script);
    std::vector<std::string> numbers;
    for (const std::string& token : SplitSceneList(scenes, {","})) {
        const std::vector<std::string> parts = SplitSceneList(token, {"-"});
        if (parts.empty())
            continue;
        // A '-' with nothing on one side also lands here: "5-" names scene 5 alone.
        if (parts.size() == 1) {
            if (numbering.Find(parts.front(), false) >= 0)
                numbers.push_back(parts.front());
            continue;
        }
        // The first match opens the range and the last match closes it, so with scenes 1, 2, 2, 3
        // the token "1-2" takes in both scenes numbered 2.
        const std::ptrdiff_t first = numbering.Find(parts.front(), false);
        const std::ptrdiff_t last = numbering.Find(parts.back(), true);
        if (first >= 0 && last >= 0) {
            // The ends may come in either order: "5-3" covers the same scenes as "3-5".
            for (std::ptrdiff_t i = std::min(first, last); i <= std::max(first, last); ++i)
                numbers.push_back(numbering.GetEffective(static_cast<std::size_t>(i)));
        } else if (first >= 0 || last >= 0) {
            // With one end unknown the range shrinks to the scene that was found.
            const auto one = static_cast<std::size_t>(first >= 0 ? first : last);
            if (numbering.GetScene(one).IsValid())
                numbers.push_back(numbering.GetNumber(one));
        }
    }
    std::set<std::string> labels;
    for (const std::string& number : numbers) {
        // An empty number names no scene, not the scenes that lack one.
        if (number.empty())
            continue;
        // Goes through all scenes without stopping at a match, because several can share a number
        // and each adds its pages.
        for (std::size_t i = 0; i < numbering.GetCount(); ++i)
            if (numbering.GetEffective(i) == number)
                for (const std::string& label : numbering.GetScene(i).GetPageLabels())
                    labels.insert(label);
    }
    std::string result;
    for (const std::string& label : labels) {
        if (!result.empty())
            result += ",";
        result += label;
    }
    return result;
}
