#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Render.h"

namespace classic {

// The rabbit the launcher sends at the scores of the localization's phrase table: once its
// arrival has played it says that score's line in the shared balloon for textDelay real
// seconds, then plays "Rabbit2" and leaves. Paused games hold it where it is.
class Rabbit : public engine::Component {
public:
    float textDelay = 2;                           // real seconds the line stays up
    engine::Ref<engine::TextMesh> rabbitsReplica;  // "RabbitsPhrase"
    engine::ObjectRef rabbitsBaloon;               // "RabbitBaloon"
    engine::Ref<engine::Animation> anim;           // this object's own
    float time = 0;   // real seconds since creation, then since the line went up; -1 when done
    int scores = -1;  // the score whose line this rabbit says

    void Start() override;
    void Update() override;

private:
    void SetBalloon(bool shown);
    void Leave();
};

}  // namespace classic
