#include "screens/engagement/PollQuestions.h"

namespace engagement {

const PollQuestion& PollQuestionByTag(int tag) {
    static const std::array<PollQuestion, 4> questions{{
        {PollTag_Age, "Ile masz lat?", {"0-17", "18-24", "25-34", "35-44", "45-54", "55+"}},
        {PollTag_Gender, "Kim jesteś?", {"kobietą", "mężczyzną"}},
        {PollTag_Categories,
         "W jakiej kategorii pytań\nczujesz się najlepiej?",
         {"kultura", "sport", "polityka", "podróże", "dzieci i rodzina", "moda i styl"}},
        {PollTag_Spending,
         "Na co najchętniej\nwydasz wolne 100zł?",
         {"na ubrania", "na elektronikę (gadżety)", "na bilet do kina, koncert lub książkę", "na agd lub meble",
          "na obiad w restauracji", "prezent dla dzieci"}},
    }};
    if (tag < 1 || tag > 4) return questions[0];
    return questions[static_cast<size_t>(tag - 1)];
}

}  // namespace engagement
