#pragma once
// Timed input for driving the game from outside. One action per line:
//   FRAME tap X Y | press X Y | move X Y | release X Y | back | pause | resume
//   FRAME clock +SECONDS | screenshot FILE | dump FILE | quit
// X and Y are view units; `#` starts a comment; blank lines are ignored. Actions of the
// same frame run in file order. A tap is a press in FRAME and a release in FRAME + 1; back
// is pressed in FRAME and released in FRAME + 1.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptAction {
    enum Kind { Press, Move, Release, BackPress, BackRelease, Pause, Resume, Clock, Screenshot, Dump, Quit };
    long long frame = 0;
    Kind kind = Quit;
    double x = 0, y = 0;
    double seconds = 0;
    std::string file;
};

struct ScriptParse {
    std::vector<ScriptAction> actions;  // sorted by frame, stable
    std::string error;                  // "line N: ..." when the script is refused
    bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(const std::string& text);

}  // namespace app
