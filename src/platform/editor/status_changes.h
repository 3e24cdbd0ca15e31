#pragma once
// What changed in an editor since the last status notification.
#include <QFlags>

namespace cm {

enum class StatusChange : unsigned {
    All = 0x001,
    CaretX = 0x002,
    CaretY = 0x004,
    LeftChar = 0x008,
    TopLine = 0x010,
    InsertMode = 0x020,
    Modified = 0x040,
    Selection = 0x080,
    ReadOnly = 0x100,
};
Q_DECLARE_FLAGS(StatusChanges, StatusChange)

} // namespace cm

Q_DECLARE_OPERATORS_FOR_FLAGS(cm::StatusChanges)
