#pragma once
// The "Compare Files" window: two files side by side, aligned, with added,
// modified and deleted lines in their colours; navigation between
// differences, copying blocks across, editing, saving either side and a
// difference report. The comparison runs on a long-operation worker.
#include "compare/core/aligned_view.h"
#include "compare/core/compare_file.h"
#include "compare/ui/code_editor.h"
#include "compare/ui/compare_find_dialogs.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QSplitter;
class QMenu;

namespace cm {

class CompareOverview;
class LongOperation;

class CompareForm : public QDialog {
    Q_OBJECT
public:
    static constexpr ColorRef DefaultAddColor = 15781032; // 0xF0CCA8
    static constexpr ColorRef DefaultModColor = 7338890;  // 0x6FFB8A
    static constexpr ColorRef DefaultDelColor = 12285951; // 0xBB77FF

    explicit CompareForm(QWidget* parent = nullptr);
    ~CompareForm() override;

    // Questions to the user; tests replace them. Ask is Yes/No with No as
    // default; AskSaveName returns an empty name for "cancelled".
    std::function<bool(const QString& text)> Ask;
    std::function<QString(const QString& startPath, bool report)> AskSaveName;

    // Side 0 is file 1 (left or top), side 1 file 2. A missing file does
    // nothing; false when the file could not be read.
    bool LoadFile(int side, const QString& path);
    void Compare();
    void CancelCompare();
    bool IsComparing() const;
    // Returns when a running comparison has ended (events run meanwhile).
    void WaitForCompare();
    bool Compared() const { return compared_; }
    // Run when the application becomes active: reloads a side whose file
    // changed on disk, asking first when that side holds edits.
    void CheckFilesChanged();

    CodeEditor* View(int side) const { return sides_[side].view; }
    QString StatusText() const;
    QAction* Action(const QString& objectName) const;

    void NextDifference();
    void PrevDifference();
    void CopyBlock(int fromSide);
    QStringList ReportLines(const QString& now) const;
    bool SaveReport(const QString& path, QString* error = nullptr);
    bool SaveSide(int side, const QString& path, QString* error = nullptr);
    bool FindInView(const TCompareFindOptions& options);
    int ReplaceInView(TCompareFindOptions options);

    ColorRef AddColor = DefaultAddColor;
    ColorRef ModColor = DefaultModColor;
    ColorRef DelColor = DefaultDelColor;

signals:
    void helpRequested(const QString& topic);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Side {
        QString path;
        QDateTime lastWrite;
        CompareFile file;
        bool marked = false;
        CodeEditor* view = nullptr;
        QLabel* caption = nullptr;
        QAction* saveAct = nullptr;
        int caretLine = -1;
    };

    void buildMenus();
    void buildLayout();
    void readSettings();
    void writeSettings();
    void setMarked(int side, bool marked);
    void updateCommands();
    void compareFinished();
    void buildAlignedView();
    void setCoupling(bool on);
    void viewScrolled(int side);
    void caretMoved(int side);
    void setHorizontal(bool horizontal);
    int activeSide() const;
    void openFile(int side);
    void saveFile(int side);
    void saveReport();
    void find(bool repeat);
    void replace();
    void chooseColor(ColorRef* color);
    void chooseFont();
    ColorRef windowColor() const;

    Side sides_[2];
    QSplitter* splitter_ = nullptr;
    CompareOverview* overview_ = nullptr;
    QLabel* panel3_ = nullptr;
    QLabel* colorPanels_[3] = {};
    LongOperation* op_ = nullptr;
    std::vector<TDiffChange> result_;
    bool resultOk_ = false;
    bool compared_ = false;
    bool coupling_ = false;
    bool scrollGuard_ = false;
    bool building_ = false;
    bool horizontal_ = false;
    TCompareFindOptions findOptions_;
    QMap<QString, QAction*> actions_;
    QMenu* editMenu_ = nullptr;
};

} // namespace cm
