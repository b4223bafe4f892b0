#pragma once

#include "engine/Component.h"

namespace classic {

// Ends a device run at the third miss: the launcher stops, the items in flight go, "GameOver"
// shows and the saved level is cleared, so a lost run is not resumed. Game A or Game B then
// starts a new run; the rest of the device (pause, questions, the wolf) keeps working.
class GameOverWatch : public engine::Component {
public:
    engine::ObjectRef gameOver;  // "GameOver", stored hidden
    engine::ObjectRef launcher;  // "Generator"

    void Update() override;
    bool isOver() const { return over_; }

private:
    void ClearItems();
    bool over_ = false;
};

}  // namespace classic
