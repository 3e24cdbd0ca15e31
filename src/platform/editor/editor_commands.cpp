/*
 * Builds once a static map from command codes to their identifiers and answers lookups both ways.
 * The 18 movement names give "ec" codes 0-17 and "ecSel" codes 101-117; the other groups fill runs
 * of consecutive codes from a start code. The reverse hash is built from the same map on first
 * use, and the map's ordering gives editorCommandCodes their ascending order. The two predicates
 * only test code ranges of the ec enumeration.
 */
#include "platform/editor/editor_commands.h"

#include <QHash>
#include <map>

namespace cm {

namespace {

const std::map<int, QString>& table() {
    static const std::map<int, QString> t = [] {
        std::map<int, QString> m;
        const char* moves[] = {"None",      "Left",      "Right",      "Up",        "Down",         "WordLeft",
                               "WordRight", "LineStart", "LineEnd",    "PageUp",    "PageDown",     "PageLeft",
                               "PageRight", "PageTop",   "PageBottom", "EditorTop", "EditorBottom", "GotoXY"};
        // The moves array has 18 entries, indices 0-17; None gets no selecting version, so code
        // 100 has no name.
        for (int i = 0; i <= 17; ++i) {
            m[i] = QStringLiteral("ec") + QLatin1String(moves[i]);
            if (i > 0)
                m[100 + i] = QStringLiteral("ecSel") + QLatin1String(moves[i]);
        }
        // Names go to consecutive codes from first: the run at 501 ends with ecChar at 511.
        auto put = [&m](int first, std::initializer_list<const char*> names) {
            for (const char* n : names)
                m[first++] = QLatin1String(n);
        };
        put(199, {"ecSelectAll"});
        put(201, {"ecCopy"});
        put(211, {"ecScrollUp", "ecScrollDown", "ecScrollLeft", "ecScrollRight"});
        put(221, {"ecInsertMode", "ecOverwriteMode", "ecToggleMode"});
        put(231, {"ecNormalSelect", "ecColumnSelect", "ecLineSelect"});
        put(250, {"ecMatchBracket"});
        for (int i = 0; i < 10; ++i) {
            // Bookmark commands take 301-310 (go to) and 351-360 (set), one per digit.
            m[301 + i] = QStringLiteral("ecGotoMarker%1").arg(i);
            m[351 + i] = QStringLiteral("ecSetMarker%1").arg(i);
        }
        put(490, {"ecContextHelp"});
        put(501, {"ecDeleteLastChar", "ecDeleteChar", "ecDeleteWord", "ecDeleteLastWord", "ecDeleteBOL", "ecDeleteEOL",
                  "ecDeleteLine", "ecClearAll", "ecLineBreak", "ecInsertLine", "ecChar"});
        put(550, {"ecImeStr"});
        put(601, {"ecUndo", "ecRedo", "ecCut", "ecPaste"});
        put(610, {"ecBlockIndent", "ecBlockUnindent", "ecTab", "ecShiftTab"});
        put(620, {"ecUpperCase", "ecLowerCase", "ecToggleCase", "ecTitleCase"});
        put(630, {"ecString"});
        put(650, {"ecAutoCompletion"});
        put(700, {"ecSelWord", "ecSelLine", "ecMatchBracketSelect", "ecNextBookmark", "ecPrevBookmark",
                  "ecDuplicateLine", "ecMoveLineUp", "ecMoveLineDown"});
        put(1001, {"ecUserFirst"});
        return m;
    }();
    return t;
}

} // namespace

QString editorCommandName(int command) {
    const auto it = table().find(command);
    // Codes not in the table give an empty string.
    return it == table().end() ? QString() : it->second;
}

int editorCommandFromName(const QString& name) {
    static const QHash<QString, int> reverse = [] {
        QHash<QString, int> h;
        for (const auto& [code, n] : table())
            h.insert(n, code);
        return h;
    }();
    // Names not in the table give -1.
    return reverse.value(name, -1);
}

QList<int> editorCommandCodes() {
    QList<int> codes;
    for (const auto& entry : table())
        codes.append(entry.first);
    return codes;
}

bool isPositionCommand(int command) {
    // Matches codes 17, 117 and 351 to 360.
    return command == ec::GotoXY || command == ec::SelGotoXY ||
           (command >= ec::SetMarker0 && command <= ec::SetMarker9);
}

bool isMovementCommand(int command) {
    // Code 0 (None) is not a movement; the ranges are 1-17 and 101-117.
    return (command >= ec::Left && command <= ec::GotoXY) || (command >= ec::SelLeft && command <= ec::SelGotoXY);
}

} // namespace cm
