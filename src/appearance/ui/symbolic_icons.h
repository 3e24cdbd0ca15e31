#pragma once
// Monochrome ("-symbolic") theme icons are drawn dark grey, which vanishes
// on a dark palette: they are painted in the palette's text colour instead.
#include <QColor>
#include <QIcon>

namespace cm {

class CommandRegistry;

// The icon in one colour, rendered from the original at every size and scale.
QIcon tintedIcon(const QIcon& icon, const QColor& color);
bool isSymbolicIcon(const QIcon& icon);
// Every command whose icon is a symbolic theme icon gets it in this colour.
void tintSymbolicIcons(CommandRegistry& commands, const QColor& color);

} // namespace cm
