#include "ui/shell/session_preload.h"

#include "core/manage/program_session.h"

#include <future>

namespace pl::ui {

namespace {

struct TPending {
    std::string AppFolder;
    std::future<TPreloadedSession> Opened;
};

std::optional<TPending>& pending()
{
    static std::optional<TPending> started;
    return started;
}

} // namespace

bool TRelayPrompts::confirm(const std::string& caption, const std::string& text, Kind kind, bool yesNo)
{
    return m_target && m_target->confirm(caption, text, kind, yesNo);
}

void TRelayPrompts::inform(const std::string& caption, const std::string& text, Kind kind)
{
    if (m_target)
        m_target->inform(caption, text, kind);
}

bool TRelayPrompts::askText(const std::string& caption, const std::string& prompt, std::string& value)
{
    return m_target && m_target->askText(caption, prompt, value);
}

void StartSessionPreload(const std::string& appFolder)
{
    if (pending())
        return;
    pending() = TPending { appFolder, std::async(std::launch::async, [appFolder] {
                              TPreloadedSession opened;
                              opened.Prompts = std::make_unique<TRelayPrompts>();
                              // The steps are only named here: the splash belongs to
                              // the other thread and shows them once they are taken.
                              std::vector<std::string> steps;
                              opened.Session = std::make_unique<TProgramSession>(
                                  appFolder, *opened.Prompts, [&steps](const TProgressStep& step) {
                                      if (!step.Text.empty())
                                          steps.emplace_back(step.Text);
                                      return true;
                                  });
                              opened.Steps = std::move(steps);
                              return opened;
                          }) };
}

std::optional<TPreloadedSession> TakePreloadedSession(const std::string& appFolder)
{
    if (!pending() || pending()->AppFolder != appFolder)
        return std::nullopt;
    std::future<TPreloadedSession> opened = std::move(pending()->Opened);
    pending().reset();
    return opened.get();
}

} // namespace pl::ui
