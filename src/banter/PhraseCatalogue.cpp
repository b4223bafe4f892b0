/*
 * Holds the wolf's and the rabbit's lines in Russian and in English, and flattens a catalogue into
 * one numbered list of cells. Both builders fill the same structure, so a line is identified by
 * its position alone. The accessors build each catalogue once and hand out that one object, which
 * Cells walks group by group. PhrasePlayer goes through both results side by side, finds the
 * recording of a cell's Russian text and gives it to the English text of the same cell. Moving a
 * line in one language alone therefore pairs it with the wrong voice.
 */
#include "banter/PhraseCatalogue.h"

namespace banter {
namespace {

// The Russian texts double as the keys of the voice maps: a changed character here is a line
// that falls silent, so edit tools/voices/voice_lines.tsv and re-record together with it.
PhraseCatalogue MakeRussian() {
    // The voice maps compare text byte by byte, so 'ё' and 'е', a dash and a hyphen, or '…' and
    // three dots make different keys. The tenth egg line of the first scene has both a long dash
    // and a hyphen, and its key needs both. A text may stand in several cells, as "Уволюсь я
    // отсюдова…" does in the third fallenEgg row and in emotion: both copies look up the same key,
    // and changing one leaves the other as it was.
    return PhraseCatalogue{
        .dialogs = {{
            {"Заяц, я за тобой вообще-то.", "У меня здесь дел полно.", ""},
            {"Съёмки стоят, режиссёр рвёт и мечет!", "Пусть без меня снимают. Я занят.", ""},
            {"Заяц, поехали, грим уже ждёт!", "Не могу, у меня морковка не полита.", ""},
            {"Без тебя кино не кино, Заяц!", "Ищите дублёра. Я на пенсии.", ""},
            {"Заяц, ты что, уголь грызёшь?", "Морковь – вчерашний день. Уголь – топливо!", ""},
            {"Заяц, у тебя глаза светятся…", "Это от радости встречи. Бип-бип.", ""},
            {"Заяц, зачем тебе столько пробирок?", "Изучаю волков. В научных целях.", ""},
            {"Ого… Заяц, да не тот, оказывается…", "Давно не виделись, биомасса!", ""},
            {"Ты что с Зайцем сделал?!", "Он – приманка. А ты – добыча!", ""},
            {"Где настоящий Заяц, железяка?!", "Разбирайся сам, Волк!", ""},
            {"Разобраться я тебе помогу.", "Это ты о чем?", "РАЗБЕРУ."},
        }},
        .newBomb = {"Это бомба, держись подальше.", "Бомба будет стоить жизни.",
                    "Осторожно, бомба! Не лови!", "Бомбу в корзину не клади!", "Ой, фитилёк горит…",
                    "Лови бомбу, Волк! Шучу."},
        .newLightning = {"Знакомься – 10 000 вольт!", "Электрошок заказывал?",
                         "Шаровая молния! Не трогай!", "Искрит! Лучше пропусти.",
                         "Поймаешь – будешь светиться.", "Сейчас шерсть дыбом встанет!"},
        .newHeart = {"Лови сердечко, оздоровись.", "Сердечко – минус один промах.",
                     "Держи сердце, Волк, от души!", "Лишняя жизнь не помешает.",
                     "Сердце! Не упусти!", "Поймаешь – полегчает."},
        .newGlue = {"Поймаешь клей – замедлишь скорость.", "Лови банку – притормози конвейер.",
                    "Клей! Всё будет медленно-медленно…", "Банка клея – передышка для лап.",
                    "Лови клей, отдохнёшь немного.", "Клей липкий, зато полезный."},
        .pickedBomb = {"Ну, попробовать стоило…", "Кхе-кхе… Зачем я её поймал?",
                       "Ой-ёй-ёй, мой хвост!", "Всю жизнь мечтал, зараза…",
                       "Бабах! И где мои брови?", "Это было не яйцо…"},
        .pickedLightning = {"Я ж без громоотвода!", "П-п-поймал…", "Зззз! Аж уши дыбом!",
                            "Ну я прямо лампочка!", "Ай! Щекотно… и больно!",
                            "Кто тут главный по молниям?!"},
        .pickedHeart = {"Вот спасибо! Хорошо…", "Сердечко! Прямо полегчало.", "Ещё поживём!",
                        "Здоровье дороже яиц.", "О, ещё одна попытка!",
                        "Как мило… Аж сердце ёкнуло."},
        .pickedGlue = {"О, вовремя!", "Клей! Теперь не спеша…", "Фу, липко… зато медленно.",
                       "Притормозим, отдышимся.", "Лапы липнут, а яйца ползут.",
                       "Вот это я понимаю – отдых!"},
        .fallenBomb = {"Тьфу, блин, пронесло!", "Мимо! Вот и славно.", "Бомбы мне не нужны.",
                       "Лети, лети, бомбочка…", "Сапёр ошибается один раз.",
                       "Хорошо, что не в корзину."},
        .fallenLightning = {"Это не моё.", "Не сегодня, электричество.",
                            "Пусть искрит где-нибудь там.", "Фух, не тряхнуло!",
                            "Я не электрик, я волк!", "Обойдусь без подзарядки."},
        .fallenHeart = {"Нет жизни – и ну её.", "Эх, сердечко укатилось…", "Жалко… Ну да ладно.",
                        "Разбитое сердце. Как в кино.", "Ничего, я и так живучий.",
                        "Любовь прошла мимо…"},
        .fallenGlue = {"Клей – не наш выбор.", "Медленно – это для улиток.",
                       "Спасибо, лучше бы пива!", "Без клея справлюсь!", "Липучка пролетела.",
                       "Ну и ладно, некогда клеить."},
        .fallenEgg = {{
            {"Поаккуратнее с яйцами!", "Омлет на полу! Браво!", "Курицы трудились, а ты…",
             "Яичница готова!", "Вот растяпа!", "Плюс один промах, Волк!", "Да что ж такое?!",
             "В отпуск мне надо…", "Скользкие они какие-то!", "Яиц – мильён, а лапы - две!",
             "Да отключите ж яйцемёт!…", "Эх, пропало яичко."},
            {"Угробишь урожай!", "Это была моя морковка!", "Пюре по-волчьи!",
             "Кто ж так собирает урожай?", "Капуста в кашу!", "Помидор не виноват!",
             "Да что ж такое?!", "Не ловится репка…", "В отпуск мне надо…", "Я ж не огородник!",
             "Ну и скользкий кабачок!", "Ладно, витамины не моё."},
            {"Даёшь стране угля!", "План по углю горит!", "Уголёк мимо – план мимо!",
             "Шахтёр из тебя никакой.", "Кто будет топить паровоз?", "Чумазый, а толку нет!",
             "Уволюсь я отсюдова…", "Темно тут, ничего не видно!", "Чёрная полоса какая-то…",
             "Кхе… Угольная пыль…", "Мне бы каску…", "Уголь не яйцо, а жалко."},
            {" ", " ", " ", " ", " ", " ", "Стекляшки кругом…", "Бей посуду, я плачу!..",
             "Оп… Была колбочка.", "Только бы не взорвалось!", "Химия – не мой предмет.",
             "Это к счастью… наверное."},
            {" ", " ", " ", " ", " ", " ", "Опять мимо.", "Ой, гаечка укатилась…",
             "Кто тут шестерёнки раскидал?", "Железо, а не яйца!", "Ну вот, минус один робот.",
             "Болты, шурупы… Тоска."},
        }},
        .emotion = {"Во дела…", "П-п-поймал…", "Уволюсь я отсюдова…", "Эх, где моё кино…",
                    "Хоть бы перерыв объявили.", "Лапы гудят…", "И зачем я согласился?",
                    "Кто придумал этот конвейер?", "Ох, спина…", "Сюжет какой-то странный…",
                    "Есть хочется…", "Спокойно, Волк, спокойно…"},
    };
}

// Each line must sit in the cell of its Russian counterpart, because the voice is passed on by
// position. For example, pickedBomb[3] is cell 60 in both languages, so the English text there
// takes whatever recording the Russian one has. Rewording a line in place needs no change to the
// voice tables, while inserting or swapping lines must be done in MakeRussian as well.
PhraseCatalogue MakeEnglish() {
    // The members must be named in the order the struct declares them. A list with too many lines
    // does not compile, but one with too few does, and the missing cells at its end become empty
    // strings. Deleting a line in the middle thus quietly moves the later ones up a column: in a
    // fallenEgg row, losing one of the first six puts the wolf's first line in a rabbit column. A
    // '\n' or a trailing space is part of the text, and so of the key PhrasePlayer makes from it.
    return PhraseCatalogue{
        .dialogs = {{
            {"Rabbit, I actually came to pick you up.", "I have a lot to do here.", ""},
            {"The shoot is stalled, the director's furious!",
             "Let them shoot without me. I'm busy.", ""},
            {"Come on, Rabbit, make-up is waiting!", "Can't, my carrots aren't watered yet.", ""},
            {"The film is no film without you, Rabbit!", "Find a stunt double. I'm retired.", ""},
            {"Rabbit, are you chewing on coal?", "Carrots are so yesterday. Coal is fuel!", ""},
            {"Rabbit, your eyes are glowing…", "That's the joy of seeing you. Beep-beep.", ""},
            {"Rabbit, why do you need so many test tubes?", "I study wolves. For science.", ""},
            {"Whoa… The Rabbit is not the right one, it appears…",
             "Haven't seen you in a while, biomass!", ""},
            {"What have you done with the Rabbit?!", "He's the bait. And you're the prey!", ""},
            {"Where's the real Rabbit, you tin can?!", "Solve it yourself, Wolf!", ""},
            {"I'll help you solve it.", "What are you talking about?", "I'LL DISSOLVE YOU."},
        }},
        .newBomb = {"It's a bomb, stay away.", "A bomb will cost you a life.",
                    "Careful, a bomb! Don't catch it!", "Don't put the bomb in your basket!",
                    "Ooh, the fuse is burning…", "Catch the bomb, Wolf! Just kidding."},
        .newLightning = {"Please meet - 10 000 volts!", "Did someone order an electric shock?",
                         "Ball lightning! Hands off!", "It's sparking! Better let it pass.",
                         "Catch it and you'll glow.", "Your fur is about to stand on end!"},
        .newHeart = {"Grab a heart, improve your health.", "A heart takes one miss back.",
                     "Here's a heart, Wolf, from the heart!", "An extra life never hurts.",
                     "A heart! Don't let it slip!", "Catch it and you'll feel better."},
        .newGlue = {"Catch the glue - lower the speed.", "Catch a jar - slow down the conveyor. ",
                    "Glue! Everything goes slow-slow…", "A jar of glue - a break for your paws.",
                    "Catch the glue, take a little rest.", "Glue is sticky, but handy."},
        .pickedBomb = {"Well, it was worth a try…", "Cough-cough… Why did I catch that?",
                       "Ouch-ouch-ouch, my tail!",
                       "I've been waiting for this all of my life, \ngod damn it…",
                       "Ka-boom! Where are my eyebrows?", "That was not an egg…"},
        .pickedLightning = {"But I left my lightning rod at home!", "C-c-caught it…",
                            "Bzzzt! My ears stand on end!", "Look at me, I'm a light bulb!",
                            "Ouch! That tickles… and hurts!",
                            "Who's in charge of lightning here?!"},
        .pickedHeart = {"Thanks a lot! Will do…", "A heart! I feel better already.",
                        "I'll live a little longer!", "Health is worth more than eggs.",
                        "Oh, one more try!", "How sweet… My heart skipped a beat."},
        .pickedGlue = {"Oh, right on time!", "Glue! Now nice and slow…", "Ew, sticky… but slow.",
                       "Let's slow down and catch our breath.",
                       "My paws stick, and the eggs crawl.", "Now that's what I call a break!"},
        .fallenBomb = {"Phew, damn it, that was close!", "It missed me! Lovely.",
                       "I don't need any bombs.", "Fly away, little bomb…",
                       "A bomb squad only gets it wrong once.", "Good thing it missed the basket."},
        .fallenLightning = {"It's not mine.", "Not today, electricity.",
                            "Let it spark somewhere else.", "Phew, no shock this time!",
                            "I'm a wolf, not an electrician!", "I'll skip the recharge."},
        .fallenHeart = {"No lives - that's no biggie.", "Oh, the heart rolled away…",
                        "Pity… Oh well.", "A broken heart. Just like in the movies.",
                        "Never mind, I'm tough anyway.", "Love passed me by…"},
        .fallenGlue = {"Glue is not my choice.", "Slow is for snails.",
                       "Thanks, I'd rather have a beer!", "I'll manage without glue!",
                       "The sticky stuff flew by.", "Whatever, no time for gluing."},
        .fallenEgg = {{
            {"Careful with the eggs!", "Omelette on the floor! Bravo!",
             "The hens worked hard, and you…", "Fried eggs are ready!", "What a butterfingers!",
             "One more miss, Wolf!", "What is the matter?!", "I need a vacation…",
             "They're so slippery!", "There are a gazillion eggs \nand only two paws!",
             "Could somebody stop the egg-throwing \nmachine!...", "Oh no, there goes an egg."},
            {"You'll destroy the harvest!", "That was my carrot!", "Mashed potatoes, wolf style!",
             "Who harvests like that?", "The cabbage is coleslaw now!",
             "The tomato did nothing wrong!", "What is the matter?!", "The turnip won't be caught…",
             "I need a vacation…", "I'm no gardener!", "What a slippery zucchini!",
             "Fine, vitamins aren't my thing."},
            {"Get some coal for the country!", "The coal quota is on fire!",
             "A lump missed - the quota missed!", "You're no miner.",
             "Who's going to fire the locomotive?", "All sooty and no use!",
             "I'm gonna quit this place…", "It's too dark, I can't see a thing!",
             "Talk about a dark streak…", "Cough… Coal dust…", "I could use a helmet…",
             "Coal's no egg, but still a pity."},
            {" ", " ", " ", " ", " ", " ", "The glass is everywhere…",
             "Break the dishes, it's on me!..", "Oops… That was a flask.",
             "Just don't let it explode!", "Chemistry was never my subject.",
             "That's for luck… I think."},
            {" ", " ", " ", " ", " ", " ", "Missed again.", "Oops, a nut rolled away…",
             "Who scattered these gears around?", "It's metal, not eggs!",
             "Well, that's one robot less.", "Bolts, screws… How dull."},
        }},
        .emotion = {"Well, that happened…", "C-c-caught it…", "I'm gonna quit this place…",
                    "Oh, where's my movie…", "I wish they'd call a break.", "My paws ache…",
                    "Why did I ever agree to this?", "Who invented this conveyor?", "Oh, my back…",
                    "This plot is getting weird…", "I'm hungry…", "Easy, Wolf, easy…"},
    };
}

}  // namespace

// Gives 177 cells: 33 from dialogs (0-32), 72 from the twelve six-line lists (33-104), 60 from
// fallenEgg (105-164) and 12 from emotion (165-176). So fallenEgg[2][6] is cell 105 + 2 * 12 + 6 =
// 135. The views point into the catalogue's own strings: the catalogue must outlive the result and
// stay unchanged meanwhile, and a temporary passed here would leave them dangling.
std::vector<std::string_view> Cells(const PhraseCatalogue& catalogue) {
    std::vector<std::string_view> cells;
    // Generic because arrays of 3, 6 and 12 strings are distinct types. The row comes by
    // reference: a copy would die with the call, and the views into it would dangle.
    const auto add = [&cells](const auto& row) {
        cells.insert(cells.end(), row.begin(), row.end());
    };
    // Rows go in whole, blank cells included, since skipping one would shift the number of each
    // cell after it. Ten of the eleven exchanges end in an empty third cell, and these keep their
    // places as cells 2, 5, 8 and so on up to 29.
    for (const auto& row : catalogue.dialogs) {
        add(row);
    }
    // The order written here fixes the cell numbers: list k, counted from 0, starts at 33 + 6 * k,
    // so newBomb starts at 33, pickedBomb at 57 and fallenBomb at 81. The braces hold pointers
    // because an initializer list of the arrays themselves would hold copies, and the views would
    // point into those. A new PhraseList6 member has to be added here by hand, or its lines get no
    // cell.
    for (const PhraseList6* list :
         {&catalogue.newBomb, &catalogue.newLightning, &catalogue.newHeart, &catalogue.newGlue,
          &catalogue.pickedBomb, &catalogue.pickedLightning, &catalogue.pickedHeart,
          &catalogue.pickedGlue, &catalogue.fallenBomb, &catalogue.fallenLightning,
          &catalogue.fallenHeart, &catalogue.fallenGlue}) {
        add(*list);
    }
    // Row r begins at cell 105 + 12 * r. The single spaces of rows 3 and 4 are passed through too,
    // as cells 141-146 and 153-158, so that the wolf's lines after them keep their numbers.
    for (const auto& row : catalogue.fallenEgg) {
        add(row);
    }
    // Two texts of this last group also occur earlier: "П-п-поймал…" is cells 64 and 166, "Уволюсь
    // я отсюдова…" cells 135 and 167. The English catalogue repeats its lines in the same cells,
    // so the pairs agree.
    add(catalogue.emotion);
    return cells;
}

const PhraseCatalogue& RussianCatalogue() {
    // A local static is initialised once, on the first call, even if several threads arrive
    // together. The object is const and stays in place, so views that Cells takes from it hold
    // until static objects are destroyed at exit.
    static const PhraseCatalogue catalogue = MakeRussian();
    return catalogue;
}

const PhraseCatalogue& EnglishCatalogue() {
    // Built apart from the Russian one: asking for one language does not construct the other.
    static const PhraseCatalogue catalogue = MakeEnglish();
    return catalogue;
}

}  // namespace banter
