#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/Handle.h"

namespace engine {

class GameObject;

// The one optional argument of a message (SendMessage) or a UI binding.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

// The name of a method called by name, with the parameter the method takes: `void` (none),
// `GameObject&`, `int`, `float`, `bool` or `const std::string&`. The caller and the registration
// share one constant, so a name sent with the wrong argument, or bound to a method of another
// shape, does not build.
template <class Param>
struct MessageName {
    static_assert(std::is_void_v<Param> || std::is_same_v<Param, GameObject&> ||
                      std::is_same_v<Param, int> || std::is_same_v<Param, float> ||
                      std::is_same_v<Param, bool> || std::is_same_v<Param, const std::string&>,
                  "a message takes nothing, an object, an int, a float, a bool or a string");
    constexpr explicit MessageName(std::string_view text) : name(text) {}
    std::string_view name;
};

// What a sender passes for a method's parameter: an object goes as a reference that may have
// died on the way, a string by value.
template <class Param>
struct MessageSent {
    using type = std::remove_cvref_t<Param>;
};
template <>
struct MessageSent<GameObject&> {
    using type = ObjectRef;
};
template <class Param>
using MessageSentT = typename MessageSent<Param>::type;

}  // namespace engine
