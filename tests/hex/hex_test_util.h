/*
 * Shared helpers for the hex tests. randomBytes gives seed-repeatable bytes, and writeFile and
 * readFile move a whole file through QFile. The fixture writes given bytes to data.bin in a
 * temporary folder and loads them into a HexDocument. readFile returns empty when the file cannot
 * be opened.
 */
#pragma once
#include "hex/core/hex_document.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace cm::test {

inline QByteArray randomBytes(qint64 n, quint32 seed) {
    QByteArray out(n, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (qint64 i = 0; i < n; ++i)
        out[i] = char(gen.generate() & 0xFF);
    return out;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // True only when the open succeeded and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HexDocFixture : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void load(const QByteArray& bytes) {
        ASSERT_TRUE(writeFile(path(QStringLiteral("data.bin")), bytes));
        QString error;
        ASSERT_TRUE(doc.LoadFromFile(path(QStringLiteral("data.bin")), &error)) << qPrintable(error);
    }
    QByteArray data() const { return doc.AsText(); }

    QTemporaryDir dir;
    HexDocument doc;
};

} // namespace cm::test
