#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"

namespace field {

// The note under the exit question: says what the next launch will do with this run, the
// level it resumes at or that it is not kept, from the run just saved. Texts come from the
// menu labels "SaveNoteResume" (with "{level}" for the level's number) and "SaveNoteNotKept";
// without them the scene's own text stays. The plaque behind it shows a check only when the
// run is kept.
class SaveNote : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> plaque;
    engine::SpriteRef keptPlaque;
    engine::SpriteRef notKeptPlaque;

    // Each time the question shows it: the question saves the run first.
    void OnEnable() override;
};

}  // namespace field
