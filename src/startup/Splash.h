#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace startup {

// After three seconds: resumes a saved field run at the start of its level band, or opens the
// menu.
class Splash : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine ResumeOrMenu();
};

}  // namespace startup
