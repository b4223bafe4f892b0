#pragma once

#include "engine/Component.h"

namespace classic {

// The misses display: children 0..2 are the icons; with f misses shown, icons 0..2-f show. Each
// new miss makes the last shown icon blink for 2 s of real time before it goes out.
class Fouls : public engine::Component {
public:
    float t = 0;  // real seconds the current blink has run
    int f = 3;    // the misses the icons show

    void Update() override;

private:
    void SetIcon(int index, bool visible);
};

}  // namespace classic
