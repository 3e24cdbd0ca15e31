#pragma once
// The message a second process sends to the running one: a magic line, the
// count of names, each name with its length, an end marker. Whatever does
// not decode cleanly opens nothing.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace cm {

inline constexpr int kHandOverMaxNames = 1000;
inline constexpr int kHandOverMaxNameBytes = 4096; // PATH_MAX
inline constexpr int kHandOverMaxBytes = 16 + kHandOverMaxNames * (4 + kHandOverMaxNameBytes) + 8;

QByteArray encodeHandOver(const QStringList& names);

// The names, or nullopt with the reason in error: truncated, trailing bytes,
// over a limit, a NUL inside a name, a name that is not UTF-8.
std::optional<QStringList> decodeHandOver(const QByteArray& message, QString* error = nullptr);

} // namespace cm
