#pragma once
// PDF files read back with the poppler tools, as text (pdftotext keeps the layout, so columns stay in
// place) or as pictures of their pages; a missing tool fails the test (scripts/bootstrap.sh installs
// poppler-utils).
#include "platform/common/Namespace.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

KW_NS_BEGIN
namespace report::testing {

// The text of a PDF, pages separated by form feeds; fails the test when the tool is missing.
inline QString pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    EXPECT_FALSE(tool.isEmpty()) << "pdftotext is not installed (scripts/bootstrap.sh installs poppler-utils)";
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pages of a PDF as text (pdftotext ends every page with a form feed).
inline QStringList pdfPages(const QString& path)
{
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A page of a PDF as a grey picture (poppler's pdftoppm), dpi dots per inch; fails the test when the
// tool is missing.
inline QImage pdfPageImage(const QString& path, int dpi, int page = 1)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    EXPECT_FALSE(tool.isEmpty()) << "pdftoppm is not installed (scripts/bootstrap.sh installs poppler-utils)";
    QTemporaryDir dir;
    QProcess p;
    p.start(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("p"))});
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QImage(dir.filePath(QStringLiteral("p.pgm")));
}

} // namespace report::testing
KW_NS_END
