#pragma once
// Blocking messages. On the desktop a real message box; headless and in tests the
// message is logged and recorded instead, so a run never stops waiting for a click.
#include <string>
#include <vector>

namespace platform {

class Log;

struct ShownMessage {
    std::string title;
    std::string text;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showMessage(const std::string& title, const std::string& text) = 0;
    const std::vector<ShownMessage>& shown() const { return shown_; }

protected:
    std::vector<ShownMessage> shown_;
};

class SdlDialogs : public Dialogs {
public:
    explicit SdlDialogs(Log& log) : log_(log) {}
    void showMessage(const std::string& title, const std::string& text) override;

private:
    Log& log_;
};

class RecordingDialogs : public Dialogs {
public:
    explicit RecordingDialogs(Log* log = nullptr) : log_(log) {}
    void showMessage(const std::string& title, const std::string& text) override;

private:
    Log* log_;
};

}  // namespace platform
