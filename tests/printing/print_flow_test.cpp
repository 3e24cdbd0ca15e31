// Printing from the preview and from File > Print, one after the other, to
// PDF files chosen in the print dialog.
#include "platform/storage/ini_file.h"
#include "printing/ui/page_setup_dialog.h"
#include "printing/ui/print_preview_dialog.h"
#include "printing/ui/printing_feature.h"
#include "support/fake_feature_host.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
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
            // Later, not inside this poll: its print dialog needs the timer.
            QTimer::singleShot(0, preview->findChild<QAction*>(QStringLiteral("PrintCmd")), &QAction::trigger);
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

// Margins are stored in mm whatever unit the dialog shows ("cm,25,15,...");
// the next start reads the same page back.
TEST(PrintFlow, PageSetupInCentimetresComesBackTheSame) {
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Calamint.ini"));
    PrintSettings chosen;
    {
        test::FakeFeatureHost host(ini);
        PrintingFeature printing;
        printing.install(host);
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->unitBox()->setCurrentIndex(1); // cm
            d->marginEdit(MarginTop)->setText(QStringLiteral("3.5"));
            d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        host.commands().action(CommandId("FilePrintSetupItem"))->trigger();
        chosen = printing.engine().settings();
    }
    EXPECT_EQ(chosen.margins.unit, MarginUnit::Centimeters);
    EXPECT_DOUBLE_EQ(chosen.margins.mm[MarginTop], 35.0);
    EXPECT_TRUE(IniFile(ini)
                    .readString(QStringLiteral("Settings"), QStringLiteral("SynEditPrint_Margins"))
                    .startsWith(QStringLiteral("cm,25,15,35,25,0,15,15,2,2,0.5,")));

    test::FakeFeatureHost again(ini);
    again.settingsFile() = IniFile(ini); // as the program loads it at start
    PrintingFeature printing;
    printing.install(again);
    EXPECT_EQ(printing.engine().settings(), chosen);
    PageSetupDialog d;
    d.fill(printing.engine().settings());
    EXPECT_EQ(d.marginEdit(MarginLeft)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(d.marginEdit(MarginTop)->text(), QStringLiteral("3.5"));
}
