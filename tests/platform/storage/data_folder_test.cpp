/*
 * Checks that the data folder and the settings file path sit under XDG_CONFIG_HOME and that the
 * folder exists afterwards.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

TEST(DataFolder, FollowsXdgConfigHome) {
    QTemporaryDir dir;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(cm::dataFolder(), dir.path() + "/Calamint");
    EXPECT_EQ(cm::settingsFilePath(), dir.path() + "/Calamint/Calamint.ini");
    EXPECT_TRUE(QFileInfo(dir.path() + "/Calamint").isDir());
    qputenv("XDG_CONFIG_HOME", old);
}
