/*
 * Looks up component types by name or C++ type, and a type's fields and methods by name. An
 * unknown name gives false or null, leaving the caller to report it.
 */
#include "engine/Registry.h"

namespace engine {

bool ComponentType::ReadField(Component& c, std::string_view field, const nlohmann::json& value,
                              LoadContext& context) const {
    const auto it = fields_.find(field);
    if (it == fields_.end()) {
        return false;
    }
    // The stored reader casts without checking, so c must be of the type described here.
    it->second(c, value, context);
    return true;
}

// Runs the remappers added by Field; fields from EnumField and FieldWith have none.
void ComponentType::RemapReferences(Component& c, const CopyMap& map) const {
    for (const FieldRemapper& remap : remappers_) {
        remap(c, map);
    }
}

// The pointer leads into the map and is good until the type is registered again, which clears it.
const Method* ComponentType::FindMethod(std::string_view name) const {
    const auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentType::fieldNames() const {
    std::vector<std::string> names;
    names.reserve(fields_.size());
    for (const auto& [name, reader] : fields_) {
        names.push_back(name);
    }
    return names;
}

const ComponentType* Registry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::Find(std::type_index type) const {
    const auto it = byIndex_.find(type);
    return it == byIndex_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::typeNames() const {
    std::vector<std::string> names;
    names.reserve(byName_.size());
    for (const auto& [name, type] : byName_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
