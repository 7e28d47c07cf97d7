#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace app {
namespace {

bool toNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool toFrame(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= 0;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Parses one non-empty line into `out`; returns an error text or "".
std::string parseLine(const std::vector<std::string>& w, std::vector<ScriptAction>& out) {
    ScriptAction a;
    if (!toFrame(w[0], a.frame)) return "'" + w[0] + "' is not a frame number";
    if (w.size() < 2) return "missing action after the frame number";
    const std::string& verb = w[1];
    const size_t args = w.size() - 2;
    auto needArgs = [&](size_t n) -> std::string {
        return args == n ? "" : "'" + verb + "' takes " + std::to_string(n) + " argument(s), got " + std::to_string(args);
    };
    if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
        if (auto e = needArgs(2); !e.empty()) return e;
        if (!toNumber(w[2], a.x) || !toNumber(w[3], a.y)) return "coordinates must be numbers";
        if (verb == "move") a.kind = ScriptAction::Move;
        else if (verb == "release") a.kind = ScriptAction::Release;
        else a.kind = ScriptAction::Press;
        out.push_back(a);
        if (verb == "tap") {
            a.kind = ScriptAction::Release;
            a.frame += 1;
            out.push_back(a);
        }
        return "";
    }
    if (verb == "back" || verb == "pause" || verb == "resume" || verb == "quit") {
        if (auto e = needArgs(0); !e.empty()) return e;
        a.kind = verb == "back" ? ScriptAction::BackPress
                 : verb == "pause" ? ScriptAction::Pause
                 : verb == "resume" ? ScriptAction::Resume
                                    : ScriptAction::Quit;
        out.push_back(a);
        if (verb == "back") {
            a.kind = ScriptAction::BackRelease;
            a.frame += 1;
            out.push_back(a);
        }
        return "";
    }
    if (verb == "clock") {
        if (auto e = needArgs(1); !e.empty()) return e;
        if (w[2].size() < 2 || w[2][0] != '+' || !toNumber(w[2].substr(1), a.seconds) || a.seconds < 0)
            return "clock takes +SECONDS";
        a.kind = ScriptAction::Clock;
        out.push_back(a);
        return "";
    }
    if (verb == "screenshot" || verb == "dump") {
        if (auto e = needArgs(1); !e.empty()) return e;
        a.kind = verb == "screenshot" ? ScriptAction::Screenshot : ScriptAction::Dump;
        a.file = w[2];
        out.push_back(a);
        return "";
    }
    return "unknown action '" + verb + "'";
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto w = words(line);
        if (w.empty()) continue;
        if (auto e = parseLine(w, result.actions); !e.empty()) {
            result.error = "line " + std::to_string(number) + ": " + e;
            result.actions.clear();
            return result;
        }
    }
    std::stable_sort(result.actions.begin(), result.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return result;
}

}  // namespace app
