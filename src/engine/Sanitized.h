#pragma once

namespace engine {

// Whether a sanitizer's allocator stands in for the C library's (ASan, TSan, MSan builds).
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define EGGCHUTE_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define EGGCHUTE_SANITIZED 1
#endif

#if defined(EGGCHUTE_SANITIZED)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace engine
