#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Render.h"

namespace classic {

// The wolf's balloon: whenever the score changes to one that has a line, the line shows for
// 5 s of game time. Lines come from a text asset of `score& line&` records; Russian ones for a
// Russian or Ukrainian system, English ones (phrasesAssetEN) for every other language.
class WolfsPharses : public engine::Component {
public:
    static constexpr int kLines = 1000;

    engine::TextAssetRef phrasesAsset;      // Russian lines
    engine::TextAssetRef phrasesAssetEN;    // English lines; none = the Russian ones everywhere
    engine::Ref<engine::TextMesh> balloon;  // the text on child 0
    std::vector<std::string> phrases = std::vector<std::string>(kLines);  // "" = no line
    int currentScores = 0;  // the score seen by the last check

    void Start() override;
    void Update() override;
    engine::Routine ShowPhrase(int scores);

private:
    void SetShown(bool shown);
};

}  // namespace classic
