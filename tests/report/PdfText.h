#pragma once
// PDF files read back as text with the poppler tools (pdftotext keeps the layout, so columns stay in
// place); a missing tool fails the test (scripts/bootstrap.sh installs poppler-utils).
#include "platform/common/Namespace.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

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

} // namespace report::testing
KW_NS_END
