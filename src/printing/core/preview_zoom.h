#pragma once
// The print preview's click zoom: a left click in whole-page mode shows
// 100 %, otherwise doubles up to 400 %; any other button halves down to 25 %.

namespace cm {

inline int zoomAfterClick(bool wholePage, int percent, bool leftButton) {
    if (leftButton)
        return wholePage ? 100 : percent * 2 > 400 ? 400 : percent * 2;
    return percent / 2 < 25 ? 25 : percent / 2;
}

} // namespace cm
