#pragma once

#include <array>
#include <span>
#include <string>

#include "banter/PhraseCatalogue.h"
#include "banter/PhrasePlayer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "state/ItemKind.h"

namespace banter {

enum class ItemEvent { Launched, Picked, Fallen };

// The banter director of a level scene: decides who says which line, shows it in one balloon
// and asks the voice player for its recording. The field calls the event operations; the score
// is watched every frame for new records and the milestones of the scripted exchanges.
// All timing is on the real clock, except the waits inside an exchange (game clock).
class Phrases : public engine::Component {
public:
    Phrases();  // the Russian tables; Start swaps in the English ones by the language rule

    // Seconds a line stays up, and the least gap before a line that respects it.
    float timeOut = 1.5f;
    // Real-clock time at which the current line went up; -timeOut at start.
    float time = 0;
    engine::Ref<engine::TextMesh> phrase;  // child 3
    engine::ObjectRef wolfBaloon;          // child 0
    engine::ObjectRef rabbitBaloon;        // child 1
    engine::ObjectRef roboRabbitBaloon;    // child 2, instead of the rabbit's in level_5
    int scores = 0;                        // the score the last frame saw
    engine::Ref<PhrasePlayer> phrasePlayer;
    bool isRecord = false;
    bool isNewBomb = false;
    bool isNewLightning = false;
    bool isNewHeart = false;
    bool isNewGlue = false;

    // Where the text goes over each balloon: world offset from the balloon's centre to the
    // middle of its writing area (the balloons' tails sit on different sides).
    engine::Vec2 wolfTextOffset{0.0f, 0.27f};
    engine::Vec2 rabbitTextOffset{0.22f, 0.0f};
    engine::Vec2 roboRabbitTextOffset{0.22f, 0.0f};

    // The catalogue, one language, owned by this component.
    std::array<std::array<std::string, 3>, 11> dialogs;
    PhraseList6 newBomb, newLightning, newHeart, newGlue;
    PhraseList6 pickedBomb, pickedLightning, pickedHeart, pickedGlue;
    PhraseList6 fallenBomb, fallenLightning, fallenHeart, fallenGlue;
    std::array<std::array<std::string, 12>, 5> fallenEgg;
    std::array<std::string, 12> emotion;

    void Start() override;
    void Update() override;

    // Called by the field for every launch, catch and fall.
    void Say(ItemEvent event, GameStats::ItemKind kind);

    void Emotion();
    void Record();
    // The scripted exchange of one row of `dialogs`; each turn waits until the line before it
    // has been up for timeOut.
    engine::Routine Dialog(int row);
    // Hides every balloon and shows this one (the robot's instead of the rabbit's in level_5).
    void Activate(engine::GameObject& balloon);

    // Nothing has been up for timeOut real seconds.
    bool IsIdle() const;

private:
    enum class Speaker { Wolf, Rabbit };

    void UseCatalogue(const PhraseCatalogue& catalogue);
    void Say(const std::string& line, Speaker speaker);
    void SayAny(std::span<const std::string> lines, Speaker speaker);
    void SayNew(bool& said, const PhraseList6& lines);
    void SayWhenIdle(int chanceOutOf, const PhraseList6& lines);
    void SayFallenEgg();
    void Show(const std::string& line, const engine::ObjectRef& balloon);
    void HideBalloons();
    PhrasePlayer* Voice();
    float Now() const;

    bool russian_ = true;
};

}  // namespace banter
