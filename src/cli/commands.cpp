#include "cli/commands.h"

namespace pl::cli {

const std::vector<TCommand>& Commands()
{
    static const std::vector<TCommand> commands = {
        {"duty", "the duty of a tax table for an amount", DutyHelp, RunDuty},
    };
    return commands;
}

} // namespace pl::cli
