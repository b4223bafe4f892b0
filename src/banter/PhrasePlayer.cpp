/*
 * Plays the recording that belongs to a spoken line, found by the line's exact text in Russian or
 * English. Instance hands out one player per engine: the one already taken, else one in the world,
 * else a copy of the template. Start then finds the audio source and fills four maps from text to
 * slot, two for each speaker. Until it has run the maps are empty and a request for a phrase ends
 * in silence. A slot found in a map is an index into the clip list of the same speaker and
 * language.
 */
#include "banter/PhrasePlayer.h"

#include "banter/PhraseCatalogue.h"
#include "banter/VoiceMap.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"

namespace banter {
namespace {

constexpr const char* kTemplate = "PhrasePlayer";

// The engine's shared player (a slot of Services::state).
struct SharedPlayer {
    engine::Ref<PhrasePlayer> taken;
};

// The component behind a handle, without touching it unless its object still holds it: a
// handle kept from an earlier engine (tests) may name a slot that now holds another object.
PhrasePlayer* Live(const engine::Ref<PhrasePlayer>& ref) {
    engine::GameObject* owner = ref.owner().get();
    if (!owner) {
        return nullptr;
    }
    for (const auto& component : owner->components()) {
        if (component.get() == static_cast<const engine::Component*>(ref.get())) {
            return ref.get();
        }
    }
    return nullptr;
}

void Fill(std::map<std::string, int, std::less<>>& map, std::span<const VoiceEntry> entries) {
    map.clear();
    for (const VoiceEntry& entry : entries) {
        // emplace keeps the first slot when a text occurs twice in the table.
        map.emplace(std::string(entry.text), entry.slot);
    }
}

}  // namespace

PhrasePlayer* PhrasePlayer::Taken(const engine::Services& engine) {
    return Live(engine.state<SharedPlayer>().taken);
}

PhrasePlayer* PhrasePlayer::Instance(const engine::Services& engine) {
    if (PhrasePlayer* live = Taken(engine)) {
        return live;
    }
    PhrasePlayer* player = engine.world().FindObjectOfType<PhrasePlayer>();
    if (!player) {
        engine::GameObject* prefab = engine.assets().Prefab(kTemplate);
        if (!prefab) {
            engine.log().Error("PhrasePlayer: no \"PhrasePlayer\" template, voices stay silent");
            return nullptr;
        }
        engine::GameObject& copy = engine.world().Instantiate(*prefab, engine::Vec3{0, 0, 0}, 0);
        copy.SetName(kTemplate);
        player = copy.GetComponent<PhrasePlayer>();
        if (!player) {
            engine.log().Error("PhrasePlayer: the template has no PhrasePlayer component");
        }
    }
    // A player found in the world is recorded too, so later calls return it without searching
    // again.
    engine.state<SharedPlayer>().taken = player;
    return player;
}

void PhrasePlayer::Start() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    AddPhrasestoDictionary();
}

void PhrasePlayer::AddPhrasestoDictionary() {
    Fill(rabbitPhrasesToClip, RabbitVoiceEntries());
    Fill(wolfPhrasesToClip, WolfVoiceEntries());
    // The English keys follow the catalogues, so an English line edited there keeps its clip.
    rabbitEnglishToClip.clear();
    wolfEnglishToClip.clear();
    // Hands the slot of a Russian text to its English counterpart, in the map of the same speaker.
    // If cell 135 has slot 7 in the wolf's Russian map, the English text of cell 135 gets slot 7
    // in the wolf's English map. A Russian text with no recording adds nothing.
    const auto pair = [this](std::string_view russian, std::string_view english) {
        if (const auto rabbit = rabbitPhrasesToClip.find(russian);
            rabbit != rabbitPhrasesToClip.end()) {
            rabbitEnglishToClip.emplace(std::string(english), rabbit->second);
        } else if (const auto wolf = wolfPhrasesToClip.find(russian);
                   wolf != wolfPhrasesToClip.end()) {
            wolfEnglishToClip.emplace(std::string(english), wolf->second);
        }
    };
    const std::vector<std::string_view> russian = Cells(RussianCatalogue());
    const std::vector<std::string_view> english = Cells(EnglishCatalogue());
    for (std::size_t cell = 0; cell < russian.size() && cell < english.size(); ++cell) {
        pair(russian[cell], english[cell]);
    }
    // The record line is outside the catalogues, so Cells does not yield it and it is paired by
    // hand.
    pair(kRussianRecordLine, kEnglishRecordLine);
}

void PhrasePlayer::PlayWolfPhrase(const std::string& phrase) {
    Play(phrase, {wolfPhrasesToClip, WolfPhrases}, {wolfEnglishToClip, WolfPhrasesEnglish});
}

void PhrasePlayer::PlayRabbitPhrase(const std::string& phrase) {
    Play(phrase, {rabbitPhrasesToClip, RabbitPhrases}, {rabbitEnglishToClip, RabbitPhrasesEnglish});
}

void PhrasePlayer::Play(const std::string& phrase, Voice russian, Voice english) {
    engine::Services& engine = Component::engine();
    engine.log().Debug("Запрос на фразу" + phrase);
    // The line's own language picks the recording; no text is a key of both.
    auto entry = russian.keys.find(phrase);
    const std::vector<engine::AudioClipRef>* found = &russian.clips;
    if (entry == russian.keys.end()) {
        entry = english.keys.find(phrase);
        found = &english.clips;
        if (entry == english.keys.end()) {
            return;
        }
    }
    const std::vector<engine::AudioClipRef>& clips = *found;
    const int slot = entry->second;
    engine::AudioSource* source = audioSource.get();
    // The range checks come before the indexing: with 5 clips, slot 5 returns here instead of
    // reading past the end. An unset clip or a missing audio source also means silence.
    if (slot < 0 || slot >= int(clips.size()) || !clips[std::size_t(slot)] || !source) {
        return;
    }
    source->PlayOneShot(clips[std::size_t(slot)], 1.0f);
    // Reached only after PlayOneShot was called, so phrases that were looked up in vain are not
    // journalled.
    engine.audio().Journal("voice:" + phrase);
}

}  // namespace banter
