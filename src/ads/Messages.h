#pragma once

#include "engine/Message.h"

// Names of the ads' methods that are called by name: the interstitial's close control is a
// button bound to its service by name.
namespace ads {

namespace AdServiceMessages {
inline constexpr engine::MessageName<void> CloseInterstitial{"CloseInterstitial"};
}  // namespace AdServiceMessages

}  // namespace ads
