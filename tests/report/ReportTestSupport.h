#pragma once
// What the report tests share: the application object, small in-memory tables, and PDF files read
// back as text with the poppler tools (pdftotext keeps the layout, so columns stay in place).
#include "platform/data/MemTable.h"
#include "platform/report/PageDocument.h"
#include "tests/report/PdfText.h"
#include "tests/support/Printing.h"
#include "tests/support/ScreenFixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace kw::report::testing {

using kw::testing::ensureApplication;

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

// The expected text of a golden file (tests/report/golden); with KW_WRITE_GOLDEN set, the file is
// (re)written from the actual text first, to be reviewed by eye before it is committed.
inline QString golden(const QString& name, const QString& actual)
{
    QFile f(QStringLiteral(KW_REPORT_GOLDEN_DIR "/") + name);
    if (qEnvironmentVariableIsSet("KW_WRITE_GOLDEN") && f.open(QIODevice::WriteOnly)) {
        f.write(actual.toUtf8());
        f.close();
    }
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace kw::report::testing
