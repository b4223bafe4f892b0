#pragma once

#include <filesystem>
#include <string>

#include "engine/Animation.h"
#include "engine/Armature.h"

namespace engine {

class Assets;

// clips/NAME.json and armatures/NAME.json readers; on failure `error` names the place.
AnimationClipRef LoadAnimationClip(const std::filesystem::path& file, Assets& assets,
                                   std::string& error);
ArmatureDataRef LoadArmatureData(const std::filesystem::path& file, Assets& assets,
                                 std::string& error);

}  // namespace engine
