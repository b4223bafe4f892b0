#pragma once

#include <span>
#include <string>
#include <string_view>

namespace banter {

// A recorded Russian line: its exact text (compared character for character) and the position
// of its recording in the speaker's clip array. English lines have no entry.
struct VoiceEntry {
    std::string_view text;
    int slot;
};

// Static tables: the views stay valid for the whole process. The rabbit's 54 entries use slots
// 0..53 each once; the wolf's 98 use 0..101 each once except 58, 70, 86 and 98, which stay free.
std::span<const VoiceEntry> RabbitVoiceEntries();
std::span<const VoiceEntry> WolfVoiceEntries();

inline constexpr int kRabbitVoiceSlots = 54;
inline constexpr int kWolfVoiceSlots = 102;

// Asset paths relative to the assets folder.
std::string RabbitVoiceFile(int slot);  // "voices/rabbit_07.ogg"
std::string WolfVoiceFile(int slot);    // "voices/wolf_007.ogg"

}  // namespace banter
