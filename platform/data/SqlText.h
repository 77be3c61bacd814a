#pragma once
// SQL held as lines, as screens rewrite it: find the last line holding a marker comment, cut from
// there, insert or append lines, replace text in every line. Any change tells the owner (a query
// closes itself and re-reads its parameters).
#include "platform/common/Namespace.h"

#include <QString>
#include <QStringList>

#include <functional>

KW_NS_BEGIN
namespace data {

class SqlText {
public:
    SqlText() = default;
    explicit SqlText(const QString& text) { setText(text); }

    // Lines joined with line feeds.
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    // Replaces the whole text; it is split at line breaks (CR LF, LF or CR).
    void setText(const QString& text);
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);

    int count() const { return static_cast<int>(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString& line(int i) const { return lines_.at(i); }
    const QString& operator[](int i) const { return lines_.at(i); }

    // Index of the last line containing the marker (case-sensitive), -1 when none.
    int indexOfLast(const QString& marker) const;
    bool contains(const QString& fragment) const;

    void insert(int i, const QString& line);
    void append(const QString& line);
    void setLine(int i, const QString& line);
    void remove(int i);
    // Removes lines from `from` to the end (count -1) or `count` lines.
    void removeRange(int from, int count = -1);
    void clear();
    // Replaces every occurrence in each line (an occurrence spanning two lines is not found).
    void replaceInLines(const QString& search, const QString& replacement);

    // Called after every change.
    std::function<void()> onChange;

private:
    void changed()
    {
        if (onChange) onChange();
    }
    QStringList lines_;
};

} // namespace data
KW_NS_END
