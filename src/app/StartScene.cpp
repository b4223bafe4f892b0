/*
 * Resolves a scene name to a roster and an index by linear search through the world's rosters. A
 * bare name falls through from one roster to the next, while one with a slash is looked up in a
 * single roster.
 */
#include "app/StartScene.h"

#include "engine/World.h"

namespace app {
namespace {

// Folds only A to Z, so bytes outside ASCII must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Among entries equal but for case, the first one wins.
std::optional<SceneSlot> FindIn(const engine::World& world, const std::string& roster,
                                std::string_view name) {
    const auto& entries = world.roster(roster);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameName(entries[i].name, name)) {
            return SceneSlot{roster, int(i)};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SceneSlot> FindStartScene(const engine::World& world, std::string_view name) {
    if (name.empty()) {
        if (world.roster("main").empty()) {
            return std::nullopt;
        }
        return SceneSlot{"main", 0};
    }
    // Splits at the first slash: "classic/a/b" looks for "a/b" in classic.
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        return FindIn(world, std::string(name.substr(0, slash)), name.substr(slash + 1));
    }
    if (auto slot = FindIn(world, "main", name)) {
        return slot;
    }
    return FindIn(world, "classic", name);
}

}  // namespace app
