#pragma once
// What the report tests share: the application object, small in-memory tables, and PDF files read
// back as text with the poppler tools (pdftotext keeps the layout, so columns stay in place).
#include "platform/data/MemTable.h"
#include "platform/report/PageDocument.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kw::report::testing {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

struct Column {
    QString name;
    data::FieldType type;
    int size = 0;
};

// An open in-memory table with these rows (one QVariant per column).
inline std::unique_ptr<data::MemTable> table(const std::vector<Column>& columns, const std::vector<QVariantList>& rows)
{
    auto t = std::make_unique<data::MemTable>();
    for (const Column& c : columns)
        t->addFieldDef(c.name, c.type, c.size);
    t->createDataSet();
    for (const QVariantList& row : rows) {
        t->append();
        for (int i = 0; i < row.size(); ++i)
            t->field(i)->setValue(data::Variant(row[i]));
        t->post();
    }
    t->first();
    return t;
}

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

} // namespace kw::report::testing
