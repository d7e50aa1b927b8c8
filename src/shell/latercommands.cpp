/*
 * Registers commands with only an id and a caption, grouped by menu, so none of them has an
 * action.
 */
#include "shell/latercommands.h"

namespace rova::shell {

namespace {

using controls::Command;

void registerAll(controls::CommandRegistry& registry, std::initializer_list<Command> commands)
{
    // Each command is copied into the registry, since an initializer_list gives only const
    // elements.
    for (const Command& command : commands)
        registry.addCommand(command);
}

void registerMasters(controls::CommandRegistry& registry)
{
    registerAll(registry, {{.id = "MnHsy2", .caption = "品種(&S)"}});
}

void registerGuides(controls::CommandRegistry& registry)
{
    registerAll(registry, {{.id = "MnImage", .caption = "明細の画像(&G)"}});
}

} // namespace

void RegisterLaterCommands(controls::CommandRegistry& registry)
{
    registerMasters(registry);
    registerGuides(registry);
}

} // namespace rova::shell
