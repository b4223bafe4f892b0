/*
 * Holds the mix volumes, a capped journal and a queue of looping sources whose clips are pending.
 * AudioSource::Play queues a source, and Engine::Frame calls StartArrived once arrivals settle,
 * which plays those still waiting. Stop clears a source's waiting_ flag and leaves its queue entry
 * behind, to be skipped here.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <utility>

#include "engine/Backends.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

// The driver drains the journal; without a driver it must not grow for ever.
constexpr std::size_t kJournalLimit = 1024;

}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : MakeNullAudioBackend()) {
    journal_.reserve(64);
}

Audio::~Audio() = default;

void Audio::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetListenerVolume(listenerVolume_);
}

void Audio::SetGroupVolume(SoundGroup group, float volume) {
    groupVolumes_[std::size_t(group)] = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::Journal(std::string_view label) {
    if (journal_.size() >= kJournalLimit) {
        // At 1024 labels the oldest 512 go in one erase.
        journal_.erase(journal_.begin(), journal_.begin() + kJournalLimit / 2);
    }
    journal_.emplace_back(label);
}

void Audio::StartWhenArrived(AudioSource& source) {
    if (!source.waiting_) {
        source.waiting_ = true;
        waiting_.emplace_back(&source);
    }
}

void Audio::StartArrived() {
    // The queue is emptied first because Play may queue a source again, which would grow the
    // vector during the loop.
    for (const Ref<AudioSource>& ref : std::exchange(waiting_, {})) {
        if (AudioSource* source = ref.get(); source && source->waiting_) {
            source->waiting_ = false;
            // SetTime must come first: Play takes the stored offset and resets it to 0.
            source->SetTime(source->waitOffset_);
            source->Play();
        }
    }
}

std::vector<std::string> Audio::TakeJournal() {
    std::vector<std::string> taken;
    taken.swap(journal_);
    journal_.reserve(64);
    return taken;
}

}  // namespace engine
