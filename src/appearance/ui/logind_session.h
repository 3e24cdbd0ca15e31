#pragma once
// The session manager over D-Bus: logind on the system bus.
#include "appearance/core/session_end.h"

namespace cm {

class LogindSession : public SessionControl {
public:
    bool mayEnd(SessionEnd how, QString* reason) override;
    bool end(SessionEnd how, QString* reason) override;
};

} // namespace cm
