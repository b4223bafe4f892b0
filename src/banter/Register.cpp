#include "banter/Register.h"

#include "banter/PhrasePlayer.h"
#include "banter/Phrases.h"
#include "engine/Registry.h"

namespace banter {

void Register(engine::Registry& registry) {
    // The balloons, the text and the voice player are taken from the object at start, so the
    // scene sets only the timing and where the text sits over each balloon.
    registry.Add<Phrases>("Phrases")
        .Field("timeOut", &Phrases::timeOut)
        .Field("wolfTextOffset", &Phrases::wolfTextOffset)
        .Field("rabbitTextOffset", &Phrases::rabbitTextOffset)
        .Field("roboRabbitTextOffset", &Phrases::roboRabbitTextOffset);
    registry.Add<PhrasePlayer>("PhrasePlayer")
        .Field("WolfPhrases", &PhrasePlayer::WolfPhrases)
        .Field("RabbitPhrases", &PhrasePlayer::RabbitPhrases)
        .Field("WolfPhrasesEnglish", &PhrasePlayer::WolfPhrasesEnglish)
        .Field("RabbitPhrasesEnglish", &PhrasePlayer::RabbitPhrasesEnglish);
}

}  // namespace banter
