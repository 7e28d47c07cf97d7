#include "platform/TestInterstitials.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

TestInterstitials::TestInterstitials(double failShare)
    : failShare_(std::isfinite(failShare) ? std::fmin(std::fmax(failShare, 0.0), 1.0) : DefaultFailShare) {}

double TestInterstitials::failShareFromEnvironment() {
    const char* text = std::getenv(FailShareVariable);
    if (!text || !*text) return DefaultFailShare;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (*end != '\0' || !std::isfinite(v) || v < 0 || v > 1) return DefaultFailShare;
    return v;
}

const char* TestInterstitials::StateName(State s) {
    switch (s) {
        case State::Empty: return "Empty";
        case State::Loading: return "Loading";
        case State::Ready: return "Ready";
        case State::Failed: return "Failed";
    }
    return "";
}

// A request while one is loading or loaded changes nothing: there is one advert per kind.
void TestInterstitials::load(Slot& s) {
    if (s.state == State::Loading || s.state == State::Ready) return;
    s.state = State::Loading;
    s.untilResult = LoadDelay;
}

void TestInterstitials::show(Slot& s, Kind k) {
    if (s.state != State::Ready || showing_) return;
    s.state = State::Empty;
    ++s.shown;
    showing_ = true;
    showingKind_ = k;
}

// Rounded so that a share below one half lets the first try of each kind succeed.
bool TestInterstitials::tryFails(int tryNumber) const {
    return std::floor(tryNumber * failShare_ + 0.5) > std::floor((tryNumber - 1) * failShare_ + 0.5);
}

void TestInterstitials::finishLoad(Slot& s, const char* type) {
    ++s.tries;
    const bool failed = tryFails(s.tries);
    if (failed) ++s.failures;
    s.state = failed ? State::Failed : State::Ready;
    reportResult({{"type", type}, {"loaded", failed ? "0" : "1"}});
}

void TestInterstitials::advance(double dt) {
    for (auto [slot, type] : {std::pair{&interstitial_, "interstitial_load"}, std::pair{&home_, "home_interstitial_load"}}) {
        if (slot->state != State::Loading) continue;
        slot->untilResult -= dt;
        // Frames of 1/60 s add up to a little less than the delay; the small margin keeps
        // the result on the frame where the delay is reached.
        if (slot->untilResult <= 1e-9) finishLoad(*slot, type);
    }
}

}  // namespace platform
