/*
 * Looks up a dialog's name in a constant table and picks the Russian or English text. The returned
 * view points into string literals, so it stays valid for the whole run; an unmatched name gives
 * an empty view.
 */
#include "field/DialogQuestions.h"

#include <array>

namespace field {
namespace {

struct Question {
    std::string_view dialog;
    std::string_view russian;
    std::string_view english;
};

// "А" and "Б" are the Cyrillic capitals.
constexpr std::array<Question, 3> kQuestions{{
    {"GameA", "Начать игру А?", "Start game A?"},
    {"GameB", "Начать игру Б?", "Start game B?"},
    {"Exit", "Выйти из игры?", "Exit game?"},
}};

}  // namespace

std::string_view DialogQuestion(std::string_view dialogName, bool russian) {
    for (const Question& q : kQuestions) {
        if (q.dialog == dialogName) {
            return russian ? q.russian : q.english;
        }
    }
    return {};
}

}  // namespace field
