#pragma once
// The poll's questions by their tag (1 age, 2 gender, 3 question categories, 4 spending):
// the question, its answers top to bottom, and what an answer records.
#include <array>
#include <string>
#include <vector>

namespace engagement {

inline constexpr int PollTag_Age = 1;
inline constexpr int PollTag_Gender = 2;
inline constexpr int PollTag_Categories = 3;
inline constexpr int PollTag_Spending = 4;

struct PollQuestion {
    int tag;
    std::string question;  // a two-line question holds a line break
    std::vector<std::string> answers;
};

// The question of a tag (1 to 4); the age question for anything else.
const PollQuestion& PollQuestionByTag(int tag);

// The youngest and oldest age of each age answer, in answer order.
inline constexpr std::array<std::array<int, 2>, 6> PollAgeRanges{{{0, 17}, {18, 24}, {25, 34}, {35, 44}, {45, 54}, {55, 120}}};

// The one answer too long for the long-answer font.
inline constexpr const char* PollVeryLongAnswer = "na bilet do kina, koncert lub książkę";

}  // namespace engagement
