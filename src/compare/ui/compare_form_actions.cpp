// The compare window's commands: the comparison itself, the aligned view,
// navigation, block copies, saving, the report, find and replace.
#include "compare/ui/compare_form.h"

#include "compare/core/text_lines.h"
#include "compare/core/text_search.h"
#include "compare/ui/compare_overview.h"
#include "platform/files/safe_save.h"
#include "platform/longop/long_operation.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>

namespace cm {

// Returns without starting when a comparison is already running or either side has no lines. Both
// views are reset to the window colour before the worker starts, and the two options are read
// here, on the window's thread, so the worker only gets copied values.
void CompareForm::Compare() {
    if (IsComparing() || sides_[0].file.lines.isEmpty() || sides_[1].file.lines.isEmpty())
        return;
    // The aligned view built after the comparison replaces both views' lines, so unsaved edits on
    // either side are discarded when the user answers Yes.
    if ((sides_[0].view->Lines().Modified() || sides_[1].view->Lines().Modified()) &&
        !Ask(QStringLiteral("Changes will be lost if you proceed with this compare.\nContinue? ...")))
        return;
    for (Side& s : sides_)
        s.view->SetColor(windowColor());
    const bool ignoreCase = actions_["IgnoreCase"]->isChecked();
    const bool ignoreBlanks = actions_["IgnoreBlanks"]->isChecked();
    // The common head and tail are set aside before any line is hashed.
    const std::shared_ptr<const TextLines> text1 = sides_[0].file.text, text2 = sides_[1].file.text;
    // Cleared before the start so that a cancelled or failed run leaves no stale changes behind;
    // compareFinished trusts result_ only when resultOk_ is true.
    result_.clear();
    resultOk_ = false;
    op_->start([this, text1, text2, ignoreCase, ignoreBlanks](LongOperation& op) {
        TDiff diff;
        // Both lambdas capture op by reference, so they are valid only while this worker body
        // runs.
        diff.IsCancelled = [&op] { return op.isCancelled(); };
        diff.OnProgress = [&op](int percent) { op.reportProgress(percent); };
        // Read on this window's thread only after finished().
        resultOk_ = CompareTextLines(*text1, *text2, ignoreCase, ignoreBlanks, diff);
        result_ = diff.Changes();
    });
    updateCommands();
}

void CompareForm::CancelCompare() {
    if (!IsComparing())
        return;
    // Cancelling only signals the worker. When compareFinished later sees the Cancelled outcome,
    // it leaves this text in place instead of writing "Compare failed".
    op_->cancel();
    panel3_->setText(QStringLiteral("Compare cancelled."));
}

void CompareForm::WaitForCompare() {
    if (op_)
        op_->wait();
}

// Only a Finished outcome with resultOk_ true counts as a comparison. It builds the aligned view,
// shows the change count with the options note, turns coupling on, clears both marks and focuses
// the left view. Any other outcome leaves compared_ unchanged.
void CompareForm::compareFinished() {
    const auto outcome = op_->outcome();
    if (outcome == LongOperation::Outcome::Finished && resultOk_) {
        compared_ = true;
        buildAlignedView();
        const QString note =
            CompareOptionsNote(actions_["IgnoreCase"]->isChecked(), actions_["IgnoreBlanks"]->isChecked());
        panel3_->setText(QStringLiteral("  Changes: %1 %2").arg(int(result_.size())).arg(note));
        setCoupling(true);
        overview_->show();
        overview_->update();
        setMarked(0, false);
        setMarked(1, false);
        updateCommands();
        sides_[0].view->setFocus();
        // caretMoved returns early when the view lacks focus, so it must come after setFocus to
        // enable the copy commands for the caret's line.
        caretMoved(0);
        return;
    }
    if (outcome != LongOperation::Outcome::Cancelled)
        panel3_->setText(QStringLiteral("Compare failed"));
    updateCommands();
}

// Fills both views from the aligned lines. Each line's kind indexes colors in the order window,
// added, modified, deleted, so kind 2 gets ModColor. Each line's Tag is kept for SaveSide and the
// report.
void CompareForm::buildAlignedView() {
    const bool diffsOnly = actions_["ShowDiffsOnly"]->isChecked();
    const AlignedView aligned = BuildAlignedView(sides_[0].file.lines, sides_[1].file.lines, result_, diffsOnly);
    const ColorRef colors[] = {windowColor(), AddColor, ModColor, DelColor};
    building_ = true;
    for (int s = 0; s < 2; ++s) {
        CodeEditor* view = sides_[s].view;
        TLines& lines = view->Lines();
        const std::vector<AlignedLine>& side = s == 0 ? aligned.left : aligned.right;
        view->SetAutoLineNum(false);
        lines.BeginUpdate();
        lines.Clear();
        for (const AlignedLine& l : side) {
            const int i = lines.Add(l.text);
            TLineObj& obj = lines.GetLineObj(i);
            obj.BackColor = colors[int(l.kind)];
            obj.Tag = l.tag;
        }
        lines.EndUpdate();
        // The fill is not a user edit, so the modified flag and undo history are reset. Compare
        // and saveFile therefore see no changes straight after a comparison.
        lines.SetModified(false);
        view->core().ClearUndo();
        // The gutter width follows the digit count of the original file's line count, at least 1.
        // For example, 1234 lines give 4 digits, so the gutter is 5 character widths.
        const int digits = int(QString::number(std::max<qsizetype>(1, sides_[s].file.lines.size())).size());
        view->SetGutterWidth((digits + 1) * view->CharWidth());
        view->core().SetCaretPt({0, 0});
    }
    building_ = false;
    overview_->update();
}

// The copy commands are enabled only for a coloured caret line in the focused view: CopyBlockRight
// from side 0, CopyBlockLeft from side 1. A caret past the last line counts as uncoloured.
void CompareForm::caretMoved(int side) {
    if (!compared_ || IsComparing() || !sides_[side].view->hasFocus())
        return;
    CodeEditor* view = sides_[side].view;
    const int y = view->core().CaretPt().y();
    const bool coloured = y < view->Lines().Count() && view->Lines().GetLineObj(y).BackColor != view->Color();
    actions_["CopyBlockRight"]->setEnabled(side == 0 && coloured);
    actions_["CopyBlockLeft"]->setEnabled(side == 1 && coloured);
    overview_->update();
}

void CompareForm::NextDifference() {
    const int s = activeSide();
    if (s < 0)
        return;
    CodeEditor* view = sides_[s].view;
    const TLines& lines = view->Lines();
    const int count = lines.Count();
    if (count == 0)
        return;
    // The caret can sit past the last line, so it is clamped first.
    int y = std::min(view->core().CaretPt().y(), count - 1);
    const ColorRef runColor = lines.GetLineObj(y).BackColor;
    while (y + 1 < count && lines.GetLineObj(y + 1).BackColor == runColor)
        ++y;
    ++y;
    while (y < count && lines.GetLineObj(y).BackColor == view->Color())
        ++y;
    if (y >= count) {
        QApplication::beep();
        return;
    }
    view->core().SetCaretPt({0, y});
    int end = y;
    const ColorRef block = lines.GetLineObj(y).BackColor;
    while (end + 1 < count && lines.GetLineObj(end + 1).BackColor == block)
        ++end;
    // Scrolls only when the block's last line is below the visible area, and then puts the block's
    // first line at the top.
    if (end >= view->TopLine() + view->VisibleLines())
        view->SetTopLine(y);
}

void CompareForm::PrevDifference() {
    const int s = activeSide();
    if (s < 0)
        return;
    CodeEditor* view = sides_[s].view;
    const TLines& lines = view->Lines();
    const int count = lines.Count();
    if (count == 0) {
        QApplication::beep();
        return;
    }
    int y = std::min(view->core().CaretPt().y(), count - 1);
    const ColorRef runColor = lines.GetLineObj(y).BackColor;
    while (y >= 0 && lines.GetLineObj(y).BackColor == runColor)
        --y;
    while (y >= 0 && lines.GetLineObj(y).BackColor == view->Color())
        --y;
    if (y < 0) {
        QApplication::beep();
        return;
    }
    const ColorRef block = lines.GetLineObj(y).BackColor;
    while (y > 0 && lines.GetLineObj(y - 1).BackColor == block)
        --y;
    view->core().SetCaretPt({0, y});
}

// Copies the block straight into the other view, without going through
// the system clipboard (the user's clipboard content stays).
void CompareForm::CopyBlock(int from) {
    // The command is disabled before any check, so even a refused copy leaves it off until
    // caretMoved enables it again.
    actions_[from == 0 ? "CopyBlockRight" : "CopyBlockLeft"]->setEnabled(false);
    if (!compared_ || IsComparing() || activeSide() != from)
        return;
    CodeEditor* src = sides_[from].view;
    CodeEditor* dst = sides_[1 - from].view;
    const TLines& sl = src->Lines();
    const TLines& dl = dst->Lines();
    const int y = src->core().CaretPt().y();
    if (sl.Count() == 0 || y >= sl.Count())
        return;
    const ColorRef block = sl.GetLineObj(y).BackColor;
    if (block == src->Color())
        return;
    // a and b widen to the full run of the caret's colour in the source view.
    int a = y, b = y;
    while (a > 0 && sl.GetLineObj(a - 1).BackColor == block)
        --a;
    while (b + 1 < sl.Count() && sl.GetLineObj(b + 1).BackColor == block)
        ++b;
    // The copy goes ahead only when the target view has the same colour at both ends of a..b, that
    // is, when the block covers the same aligned lines on both sides.
    if (dl.Count() < b + 1 || dl.GetLineObj(a).BackColor != block || dl.GetLineObj(b).BackColor != block)
        return;
    // The line break after the block is included only when both views have a line after it. It is
    // then replaced along with the text, and the joined text ends with its own CR LF.
    const bool withBreak = b + 1 < dl.Count() && b + 1 < sl.Count();
    QStringList text;
    for (int i = a; i <= b; ++i)
        text << sl.Strings(i);
    QString joined = text.join(QStringLiteral("\r\n"));
    if (withBreak)
        joined += QStringLiteral("\r\n");
    // Positions are character offsets; the +2 covers the CR LF pair that ends line b.
    const int start = dl.GetLineObj(a).LinePos;
    const int end = dl.GetLineObj(b).LinePos + dl.GetLineObj(b).LineLen + (withBreak ? 2 : 0);
    src->core().SetSelection(sl.GetLineObj(a).LinePos,
                             sl.GetLineObj(b).LinePos + sl.GetLineObj(b).LineLen + (withBreak ? 2 : 0));
    dst->core().SetSelection(start, end);
    // The selected target lines are replaced by the source block's text.
    dst->core().InsertText(joined);
    dst->viewport()->update();
    src->viewport()->update();
}

// The report uses the left view's lines with their colours and tags, the right view's plain text,
// and the four colours in window, add, modify, delete order. A null now is replaced by the current
// time in the system locale's short format.
QStringList CompareForm::ReportLines(const QString& now) const {
    const QLocale locale = QLocale::system();
    auto stamp = [&](const QDateTime& t) {
        return locale.toString(t.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
               locale.toString(t.time(), QLocale::ShortFormat);
    };
    const TLines& left = sides_[0].view->Lines();
    std::vector<ReportLine> lines;
    lines.reserve(size_t(left.Count()));
    for (int i = 0; i < left.Count(); ++i)
        lines.push_back({left.Strings(i), left.GetLineObj(i).BackColor, left.GetLineObj(i).Tag});
    return BuildDifferenceReport(now.isNull() ? stamp(QDateTime::currentDateTime()) : now,
                                 {sides_[0].path, stamp(sides_[0].lastWrite)},
                                 {sides_[1].path, stamp(sides_[1].lastWrite)}, lines,
                                 sides_[1].view->Lines().ToStringList(), {windowColor(), AddColor, ModColor, DelColor});
}

// Writes the report as UTF-8 with LF line ends through safeSave. The write callback succeeds only
// when every byte was written.
bool CompareForm::SaveReport(const QString& path, QString* error) {
    QByteArray bytes;
    for (const QString& line : ReportLines(QString()))
        bytes += line.toUtf8() + '\n';
    return safeSave(
        path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); }, SafeSaveOptions{}, error);
}

// The save dialog starts in file 1's folder. A name without a suffix gets ".txt", so "diffs"
// becomes "diffs.txt".
void CompareForm::saveReport() {
    if (!compared_ || IsComparing())
        return;
    QString name = AskSaveName(QFileInfo(sides_[0].path).absolutePath(), true);
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    QString error;
    if (!SaveReport(name, &error))
        QMessageBox::warning(this, windowTitle(), error);
}

// Writes the view's lines in the side's original format, then loads the saved file back into that
// side. Before any comparison, compared_ is false and every line is written.
bool CompareForm::SaveSide(int side, const QString& path, QString* error) {
    const TLines& lines = sides_[side].view->Lines();
    QStringList out;
    for (int i = 0; i < lines.Count(); ++i) {
        const TLineObj& obj = lines.GetLineObj(i);
        // Fillers that were not edited are not part of the file.
        if (compared_ && obj.Tag == 0 && !obj.Modified)
            continue;
        out << lines.Strings(i);
    }
    if (!SaveCompareLines(path, out, sides_[side].file.format, error))
        return false;
    LoadFile(side, path);
    return true;
}

void CompareForm::saveFile(int side) {
    // Nothing is asked when the side has no edits.
    if (IsComparing() || !sides_[side].view->Lines().Modified())
        return;
    const QString name = AskSaveName(sides_[side].path, false);
    if (name.isEmpty())
        return;
    QString error;
    if (!SaveSide(side, name, &error))
        QMessageBox::warning(this, windowTitle(), error);
}

// Searches the right view only when it is active, otherwise the left. The search starts at the
// caret and is case-sensitive exactly when IgnoreCase is off. The match is selected for the find
// text's length.
bool CompareForm::FindInView(const TCompareFindOptions& o) {
    const int s = activeSide() == 1 ? 1 : 0;
    CodeEditCore& core = sides_[s].view->core();
    const auto match =
        FindInLines(core.Lines, core.CaretPt(), {o.FindText, !o.IgnoreCase, o.WholeWordsOnly}, o.Forwards);
    if (!match)
        return false;
    const int start = core.PointToPos(*match);
    core.SetSelection(start, start + int(o.FindText.size()));
    sides_[s].view->ScrollCaretIntoView();
    return true;
}

// A repeat with no stored text falls back to the dialog. Accepted options persist in findOptions_
// for later repeats.
void CompareForm::find(bool repeat) {
    if (!repeat || findOptions_.FindText.isEmpty()) {
        CompareFindDialog dialog(this, false, findOptions_);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.apply(&findOptions_);
    }
    if (!FindInView(findOptions_))
        QApplication::beep();
}

// Replaces matches in the active view, or the left view when none is active, and returns the
// count; a read-only view gives 0. Without All, either from the options or from the prompt, one
// replacement ends the loop.
int CompareForm::ReplaceInView(TCompareFindOptions o) {
    const int s = activeSide() == 1 ? 1 : 0;
    CodeEditor* view = sides_[s].view;
    if (view->ReadOnly())
        return 0;
    CodeEditCore& core = view->core();
    int replaced = 0;
    bool all = false;
    // Start at the selection's start so a selected match is taken first.
    if (core.HasSelection())
        core.SetCaretPt(core.PosToPoint(o.Forwards ? core.SelStart() : core.SelStart() + core.SelLength()));
    while (FindInView(o)) {
        if (o.PromptOnReplace && !all) {
            ReplacePromptDialog prompt(this, o.FindText, o.ReplaceWith, o.ReplaceAllChosen);
            const QPoint at = view->mapToGlobal(view->TextToClient(core.CaretPt()));
            // The prompt goes above the match when it fits below y 0, otherwise 30 pixels under
            // it. It is clamped so its right edge stays 4 pixels inside the screen width, and a
            // 1024×768 area is assumed when there is no screen.
            const QRect area = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
            prompt.adjustSize();
            int x = std::min(at.x(), area.width() - prompt.width() - 4);
            int y = at.y() - prompt.height() - 8 > 0 ? at.y() - prompt.height() - 8 : at.y() + 30;
            prompt.move(x, y);
            prompt.exec();
            const auto answer = prompt.answer();
            if (answer == ReplacePromptDialog::Cancel)
                break;
            // Skip leaves the match as it is. Going backwards, the caret moves to the match's
            // start so the next search begins before it.
            if (answer == ReplacePromptDialog::Skip) {
                if (!o.Forwards)
                    core.SetCaretPt(core.PosToPoint(core.SelStart()));
                continue;
            }
            all = answer == ReplacePromptDialog::All;
        }
        const int start = core.SelStart();
        core.InsertText(o.ReplaceWith);
        ++replaced;
        // Going backwards, the caret returns to where the replacement began, so the next search
        // starts before the inserted text.
        if (!o.Forwards)
            core.SetCaretPt(core.PosToPoint(start));
        if (!o.ReplaceAllChosen && !all)
            break;
    }
    view->viewport()->update();
    return replaced;
}

void CompareForm::replace() {
    if (IsComparing())
        return;
    CompareFindDialog dialog(this, true, findOptions_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.apply(&findOptions_);
    if (ReplaceInView(findOptions_) == 0)
        QApplication::beep();
}

// A cancelled dialog gives an invalid colour and changes nothing. Existing line colours change
// only when the aligned view is built again.
void CompareForm::chooseColor(ColorRef* color) {
    const QColor chosen = QColorDialog::getColor(colorFromRef(*color), this);
    if (!chosen.isValid())
        return;
    *color = colorToRef(chosen);
    for (QLabel* panel : colorPanels_)
        panel->update();
}

// Only monospaced fonts are offered, starting from the left view's font, and the chosen font is
// applied to both views.
void CompareForm::chooseFont() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, sides_[0].view->font(), this, QString(), QFontDialog::MonospacedFonts);
    if (!ok)
        return;
    for (Side& s : sides_)
        s.view->SetEditorFont(font);
}

} // namespace cm
