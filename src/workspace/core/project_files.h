#pragma once
// The service through which other features read the open project's files.
#include <QStringList>

#include <optional>

namespace cm {

class ProjectFiles {
public:
    virtual ~ProjectFiles() = default;
    // The open project's files as listed; nullopt when no project is open.
    virtual std::optional<QStringList> projectFiles() const = 0;
};

} // namespace cm
