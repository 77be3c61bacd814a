/*
 * Runs unzip for each package member it needs and turns the first worksheet into a sparse grid of
 * cells, which a test queries by row and column, both counted from zero. The constructor does all
 * the reading in a fixed order: the relationships and workbook parts must be there, then the
 * shared strings are read, then the sheet, whose text cells index those strings. Later queries
 * only look into the stored grid, so check error first: a failed read leaves the grid empty or
 * partly filled.
 */
#pragma once
// The first worksheet of an .xlsx workbook read back as a spreadsheet program reads it: the package
// opened with the unzip tool, its shared strings and sheet parsed as XML, each cell with its kind
// (a number, or a text). Malformed XML or a missing part leaves error set.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <map>
#include <vector>

namespace kw::testing {

struct XlsxCell {
    QString text;         // the text shown for a text cell, the stored value for a number
    bool number = false;  // a numeric cell (no cell type, or "n")
};

class XlsxSheet {
public:
    explicit XlsxSheet(const QString& path)
    {
        const QByteArray rels = member(path, "_rels/.rels");
        const QByteArray book = member(path, "xl/workbook.xml");
        if (rels.isEmpty() || book.isEmpty()) {
            error = QStringLiteral("not a workbook package");
            return;
        }
        readStrings(member(path, "xl/sharedStrings.xml"));
        readSheet(member(path, "xl/worksheets/sheet1.xml"));
    }

    QString error;

    // The highest stored row index plus one, so gaps count too: cells in rows 1 and 5 of the sheet
    // alone give 5.
    int rowCount() const { return rows_.empty() ? 0 : rows_.rbegin()->first + 1; }
    int columnCount(int row) const
    {
        const auto r = rows_.find(row);
        return r == rows_.end() || r->second.empty() ? 0 : r->second.rbegin()->first + 1;
    }
    // A position the sheet does not store comes back as an empty text cell, just like a stored
    // empty text.
    XlsxCell cell(int row, int column) const
    {
        const auto r = rows_.find(row);
        if (r == rows_.end())
            return {};
        const auto c = r->second.find(column);
        return c == r->second.end() ? XlsxCell{} : c->second;
    }
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int c = 0; c < columnCount(row); ++c)
            texts << cell(row, c).text;
        return texts;
    }

private:
    static QByteArray member(const QString& path, const char* name)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
        // A timeout, a failed exit and an absent member all give the same empty array, so a caller
        // cannot tell them apart.
        if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
            return {};
        return unzip.readAllStandardOutput();
    }

    void fail(const QXmlStreamReader& xml, const char* part)
    {
        if (xml.hasError() && error.isEmpty())
            error = QStringLiteral("%1: %2").arg(QString::fromLatin1(part), xml.errorString());
    }

    void readStrings(const QByteArray& data)
    {
        QXmlStreamReader xml(data);
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si") {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == u"t" && inItem) {
                // A string split into formatted runs has several t elements; they are joined into
                // one entry so that later indexes stay right.
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == u"si") {
                strings_ << current;
                inItem = false;
            }
        }
        fail(xml, "sharedStrings");
    }

    // "C12" -> (11, 2)
    static std::pair<int, int> position(const QString& ref)
    {
        int column = 0, i = 0;
        // Base 26 without a zero digit: "AB7" gives 1, then 1 * 26 + 2 = 28, so column 27 and row
        // 6.
        for (; i < ref.size() && ref[i].isLetter(); ++i)
            column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        return {ref.mid(i).toInt() - 1, column - 1};
    }

    void readSheet(const QByteArray& data)
    {
        if (data.isEmpty()) {
            error = QStringLiteral("no first worksheet");
            return;
        }
        QXmlStreamReader xml(data);
        std::pair<int, int> at{-1, -1};
        QString type;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"c") {
                at = position(xml.attributes().value(QLatin1String("r")).toString());
                type = xml.attributes().value(QLatin1String("t")).toString();
                // Stored even when no value follows, so an empty cell element still counts in
                // rowCount and columnCount.
                rows_[at.first][at.second] = XlsxCell{QString(), type.isEmpty() || type == u"n"};
            } else if (xml.name() == u"v" || (xml.name() == u"t" && type == u"inlineStr")) {
                const QString v = xml.readElementText();
                // For type "s" the element holds an index into the shared strings; one out of
                // range reads as an empty text.
                rows_[at.first][at.second].text = type == u"s" ? strings_.value(v.toInt()) : v;
            }
        }
        fail(xml, "sheet1");
    }

    QStringList strings_;
    std::map<int, std::map<int, XlsxCell>> rows_;
};

} // namespace kw::testing
