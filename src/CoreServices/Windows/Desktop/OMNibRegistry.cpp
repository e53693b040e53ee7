/*
 * Maps names to window builders in one table shared by the whole program; nothing is built until
 * Instantiate calls the builder.
 */
#include "OMNibRegistry.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, OMNibRegistry::Builder>& Builders()
{
    // Created on first use, so a registration made during static initialization already finds the
    // table.
    static std::map<std::string, OMNibRegistry::Builder> builders;
    return builders;
}

} // namespace

void OMNibRegistry::Register(const std::string& name, Builder builder)
{
    Builders()[name] = std::move(builder);
}

void OMNibRegistry::Remove(const std::string& name)
{
    Builders().erase(name);
}

bool OMNibRegistry::Has(const std::string& name)
{
    const auto found = Builders().find(name);
    // An empty builder counts as not registered, matching Instantiate.
    return found != Builders().end() && found->second;
}

std::unique_ptr<QWidget> OMNibRegistry::Instantiate(const std::string& name)
{
    const auto found = Builders().find(name);
    if (found == Builders().end() || !found->second)
        return nullptr;
    // A copy: the builder may register or remove nibs while it runs.
    const Builder builder = found->second;
    return builder();
}
