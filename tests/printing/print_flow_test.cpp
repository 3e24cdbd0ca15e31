// Printing from the preview and from File > Print, one after the other, to
// PDF files chosen in the print dialog.
#include "printing/ui/print_preview_dialog.h"
#include "printing/ui/printing_feature.h"
#include "support/fake_feature_host.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

using namespace cm;

namespace {

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Answers the modal dialogs as they come: the print dialog with a PDF file,
// the preview by printing from it once and then closing it.
class DialogDriver : public QObject {
public:
    QStringList pdfs;     // the files to give the print dialogs, in order
    QStringList jobNames; // each print dialog's job name (its file proposal on X11)

    DialogDriver() {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(20);
    }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            auto* file = print->findChild<QLineEdit*>(QStringLiteral("filename"));
            jobNames << print->printer()->docName();
            if (file && !pdfs.isEmpty())
                file->setText(pdfs.takeFirst());
            print->accept();
        } else if (auto* preview = qobject_cast<PrintPreviewDialog*>(modal)) {
            if (m_previewPrinted)
                return preview->reject();
            m_previewPrinted = true;
            preview->findChild<QAction*>(QStringLiteral("PrintCmd"))->trigger();
        }
    }

    QTimer m_timer;
    bool m_previewPrinted = false;
};

} // namespace

TEST(PrintFlow, PreviewPrintsAndFilePrintStillWorksAfterIt) {
    QTemporaryDir dir;
    test::FakeFeatureHost host;
    host.document().name = dir.filePath(QStringLiteral("notes.txt"));
    host.editor().setText(QStringLiteral("hello from the document\nsecond line\n"));
    PrintingFeature printing;
    printing.install(host);
    DialogDriver driver;
    const QString fromPreview = dir.filePath(QStringLiteral("preview.pdf"));
    const QString fromPrint = dir.filePath(QStringLiteral("print.pdf"));
    driver.pdfs = {fromPreview, fromPrint};

    host.commands().action(CommandId("PrintPreview1"))->trigger();
    host.commands().action(CommandId("FilePrintItem"))->trigger();

    EXPECT_TRUE(host.errors.isEmpty());
    EXPECT_TRUE(pdfText(fromPreview).contains(QStringLiteral("hello from the document"))) << "from the preview";
    EXPECT_TRUE(pdfText(fromPrint).contains(QStringLiteral("hello from the document"))) << "from File > Print";
    // The dialog's PDF proposal is "<folder>/<job name>.pdf": the job name is
    // the document's name, never its path glued to the folder.
    EXPECT_EQ(driver.jobNames, QStringList({QStringLiteral("notes.txt"), QStringLiteral("notes.txt")}));
}
