#pragma once
// The Results window as the features that write to it see it: find and
// replace in files, console capture.
#include <QStringList>

namespace cm {

class ResultsOutput {
public:
    virtual ~ResultsOutput() = default;
    virtual void clear() = 0;
    virtual void append(const QStringList& lines) = 0;
    // Shows the window (and checks its menu item).
    virtual void reveal() = 0;
};

} // namespace cm
