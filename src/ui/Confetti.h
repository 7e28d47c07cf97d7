#pragma once
// The four confetti showers: a level-solved pair (front, back) that stops emitting by
// itself, and a rate-prompt pair that emits until faded out.
#include "base/Depths.h"
#include "ui/ConfettiShower.h"

namespace ui {

using base::Depth::BackgroundConfettiDepth;
using base::Depth::ConfettiDepth;

class Confetti : public ConfettiShower {
public:
    PELOMIRA_CLASS(Confetti)
    Confetti() : ConfettiShower({ConfettiPiecesSprite, 4, 6, 6, 3, 3.0, ConfettiDepth}) {}
};

class BackgroundConfetti : public ConfettiShower {
public:
    PELOMIRA_CLASS(BackgroundConfetti)
    BackgroundConfetti() : ConfettiShower({BackgroundConfettiPiecesSprite, 1, 3, 8, 5, 2.0, BackgroundConfettiDepth}) {}
};

class Confetti_RateAppPanel : public ConfettiShower {
public:
    PELOMIRA_CLASS(Confetti_RateAppPanel)
    Confetti_RateAppPanel() : ConfettiShower({ConfettiPiecesSprite, 4, 6, 6, 4, std::nullopt, ConfettiDepth}) {}
};

class BackgroundConfetti_RateAppPanel : public ConfettiShower {
public:
    PELOMIRA_CLASS(BackgroundConfetti_RateAppPanel)
    BackgroundConfetti_RateAppPanel()
        : ConfettiShower({BackgroundConfettiPiecesSprite, 1, 3, 8, 6, std::nullopt, BackgroundConfettiDepth}) {}
};

}  // namespace ui
