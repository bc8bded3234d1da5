#pragma once

#include "core/platform/user_prompts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pl {
class TProgramSession;
} // namespace pl

namespace pl::ui {

// The questions of a session opened before its window: kept until the window names
// where they go (a session opened early asks nothing while it opens; without a target a
// question is answered No and a message is dropped).
class TRelayPrompts : public TUserPrompts {
public:
    void SetTarget(TUserPrompts* target) { m_target = target; }

    bool confirm(const std::string& caption, const std::string& text, Kind kind, bool yesNo) override;
    void inform(const std::string& caption, const std::string& text, Kind kind) override;
    bool askText(const std::string& caption, const std::string& prompt, std::string& value) override;

private:
    TUserPrompts* m_target = nullptr;
};

// A program session opened on a second thread, with the questions it will ask and the
// names of the steps it went through (for the splash).
struct TPreloadedSession {
    std::unique_ptr<TRelayPrompts> Prompts;
    std::unique_ptr<TProgramSession> Session;
    std::vector<std::string> Steps;
};

// Starts opening the program session of appFolder (its folders, stores and portfolio
// files) on a second thread, so the files are read while the splash shows and the main
// window is made. Call it once the program folder is claimed; a second call while one
// is under way does nothing.
void StartSessionPreload(const std::string& appFolder);

// The session started for appFolder, once it is open (waiting for it); none when no
// session was started for that folder (then the caller opens its own). A session
// whose opening threw throws here.
std::optional<TPreloadedSession> TakePreloadedSession(const std::string& appFolder);

} // namespace pl::ui
