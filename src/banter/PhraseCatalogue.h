#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace banter {

using PhraseList6 = std::array<std::string, 6>;

// Every line the wolf and the rabbit say in the egg field, in one language. The Russian and the
// English catalogue match cell for cell. An empty cell of `dialogs` is a silent turn; the single
// spaces in `fallenEgg` rows 3 and 4, columns 0-5, are never drawn. A line may hold '\n'.
struct PhraseCatalogue {
    // Row = scripted exchange; column 0 and 2 the wolf, column 1 the rabbit.
    std::array<std::array<std::string, 3>, 11> dialogs;
    // The rabbit, on the first launch of each kind in a scene.
    PhraseList6 newBomb, newLightning, newHeart, newGlue;
    // The wolf, on a catch.
    PhraseList6 pickedBomb, pickedLightning, pickedHeart, pickedGlue;
    // The wolf, when the item falls past.
    PhraseList6 fallenBomb, fallenLightning, fallenHeart, fallenGlue;
    // Row = level scene; columns 0-5 the rabbit, 6-11 the wolf.
    std::array<std::array<std::string, 12>, 5> fallenEgg;
    // The wolf, now and then while nobody speaks.
    std::array<std::string, 12> emotion;
};

// The rabbit's line on a new record, outside the catalogue.
inline constexpr std::string_view kRussianRecordLine = "Ха-ха, Волк, рекорд! РЕКО-О-ОРД!!!";
inline constexpr std::string_view kEnglishRecordLine = "New record!";

// Every cell of a catalogue in one fixed order, so that cell n of the Russian catalogue and
// cell n of the English one say the same line.
std::vector<std::string_view> Cells(const PhraseCatalogue& catalogue);

// Built on first use and alive for the whole process.
const PhraseCatalogue& RussianCatalogue();
const PhraseCatalogue& EnglishCatalogue();

}  // namespace banter
