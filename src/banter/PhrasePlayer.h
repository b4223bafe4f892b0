#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Services;
}

namespace banter {

// Plays the recording of a line, found by its exact text: a Russian line plays the Russian
// clip, an English line the English clip of the same slot; blanks play nothing. Reached through
// Instance(engine); each scene finds or creates its own player.
class PhrasePlayer : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;  // the one on this object, taken at start
    // Clip arrays, set on the object (the "PhrasePlayer" template); a slot may be empty.
    std::vector<engine::AudioClipRef> WolfPhrases;
    std::vector<engine::AudioClipRef> RabbitPhrases;
    std::vector<engine::AudioClipRef> WolfPhrasesEnglish;
    std::vector<engine::AudioClipRef> RabbitPhrasesEnglish;
    // Line text to slot in the arrays above; built at start.
    std::map<std::string, int, std::less<>> wolfPhrasesToClip;
    std::map<std::string, int, std::less<>> rabbitPhrasesToClip;
    // The English line in the same cell of the catalogues as a Russian key, to its slot.
    std::map<std::string, int, std::less<>> wolfEnglishToClip;
    std::map<std::string, int, std::less<>> rabbitEnglishToClip;

    // The shared player of that engine: the last one taken while it lives, else any active
    // one, else a copy of the "PhrasePlayer" template at the origin. nullptr (logged) only
    // without a template.
    static PhrasePlayer* Instance(const engine::Services& engine);
    // The last one taken, while it lives; nullptr otherwise (nothing is made).
    static PhrasePlayer* Taken(const engine::Services& engine);

    void Start() override;
    // Both log "Запрос на фразу" + the text, then play its recording once, if it has one,
    // overlapping whatever still sounds.
    void PlayWolfPhrase(const std::string& phrase);
    void PlayRabbitPhrase(const std::string& phrase);
    // Builds the maps anew from the voice tables, the rabbit's first, then the English ones.
    void AddPhrasestoDictionary();

private:
    struct Voice {
        const std::map<std::string, int, std::less<>>& keys;
        const std::vector<engine::AudioClipRef>& clips;
    };
    void Play(const std::string& phrase, Voice russian, Voice english);
};

}  // namespace banter
