#pragma once
// The field calls the banter director through banter::Phrases. Until that component is in the
// tree, a silent stand-in of the same shape keeps the field building; it is never registered,
// so the field finds no director and says nothing.

#if __has_include("banter/Phrases.h")
#include "banter/Phrases.h"
#else
#include "engine/Component.h"

namespace banter {

class Phrases : public engine::Component {
public:
    void NewBomb() {}
    void NewLightning() {}
    void NewHeart() {}
    void NewGlue() {}
    void PickedBomb() {}
    void PickedLightning() {}
    void PickedGlue() {}
    void PickedHeart() {}
    void FallenEgg() {}
    void FallenBomb() {}
    void FallenLightning() {}
    void FallenGlue() {}
    void FallenHeart() {}
};

}  // namespace banter
#endif
