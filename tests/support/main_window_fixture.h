#pragma once
// The fixture of tests that run the whole main window: a settings folder of
// their own, started with the Calamint.ini a test gives, and a folder for
// the files it opens.
#include "platform/storage/data_folder.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace cm::test {

class MainWindowTest : public ::testing::Test {
protected:
    // Points the program at this test's settings folder, with ini as its Calamint.ini.
    void useSettings(const QByteArray& ini) {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QFile file(cm::settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_files.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }

    QTemporaryDir m_config;
    QTemporaryDir m_files;
};

} // namespace cm::test
