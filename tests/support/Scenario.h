#pragma once
// End-to-end scenarios: the real game binary, headless, in a fresh private folder, driven by
// a script, with its state read back from JSON dumps taken at chosen frames.
//
//   testsupport::Scenario s;
//   s.option("--platform", "android");
//   s.at(200).tap(360, 640);
//   s.at(260).dump("chosen");
//   auto run = s.run(300);
//   ASSERT_TRUE(run.ok()) << run.output;
//   EXPECT_EQ(run.dump("chosen").instancesOf("WorldPanel").size(), 14u);
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace testsupport {

// One dump, with look-ups by class name.
struct Dump {
    nlohmann::json json;
    std::vector<nlohmann::json> instancesOf(const std::string& className) const;
    // The only instance of a class (fails the test if there is not exactly one).
    nlohmann::json only(const std::string& className) const;
};

struct ScenarioRun {
    int exitCode = -1;
    std::string output;  // standard output and error of the game
    std::map<std::string, Dump> dumps;
    std::filesystem::path dataDir;
    bool ok() const { return exitCode == 0; }
    const Dump& dump(const std::string& name) const;
    // A file of the player's private folder, as text ("" when missing).
    std::string file(const std::string& name) const;
};

class Scenario {
public:
    Scenario();

    // Extra command-line options (--platform, --display, --clock, --seed, --room, ...).
    Scenario& option(const std::string& name, const std::string& value = "");
    // Script lines at a frame: s.at(120).tap(360, 640).
    Scenario& at(long long frame);
    Scenario& tap(double x, double y);
    Scenario& press(double x, double y);
    Scenario& move(double x, double y);
    Scenario& release(double x, double y);
    Scenario& back();
    Scenario& pause();
    Scenario& resume();
    Scenario& clock(double seconds);
    Scenario& dump(const std::string& name);
    Scenario& screenshot(const std::filesystem::path& file);
    // Any script line for this frame, as the README writes it ("tap 10 20").
    Scenario& line(const std::string& action);

    // Runs the game for `frames` frames (a final dump is named "end").
    ScenarioRun run(long long frames);

    // The private folder, kept across runs of this scenario (a restart of the game).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Starts a new script for the next run, keeping the options and the private folder.
    void clearScript() { script_.clear(); }

private:
    TempDir temp_;
    std::filesystem::path dataDir_;
    std::vector<std::string> options_;
    std::string script_;
    long long frame_ = 0;
    int runs_ = 0;
};

}  // namespace testsupport
