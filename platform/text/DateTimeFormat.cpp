/*
 * Renders a date and time by reading the pattern once from left to right. run calls step until the
 * position passes the end, and each step consumes at least one character. A run of one letter goes
 * to its handler with its length, while quotes and am/pm markers are read by handlers of their
 * own. Composite tokens run a second writer on a fixed pattern. Position, last token and output
 * are the writer's state, so each formatting call needs a new one.
 */
#include "platform/text/DateTimeFormat.h"

#include "platform/text/FormatSettings.h"

KW_NS_BEGIN
namespace text {

namespace {

class DateTimeWriter {
public:
    DateTimeWriter(const QString& pattern, const QDateTime& value) : fmt_(pattern), date_(value.date()), time_(value.time()) {}

    QString run()
    {
        while (pos_ < fmt_.size()) step();
        return out_;
    }

private:
    // Past the end this gives the null QChar, which equals no pattern letter, so takeRun stops
    // there by itself.
    QChar upperAt(qsizetype i) const { return i < fmt_.size() ? fmt_[i].toUpper() : QChar(); }

    // Number of repeats of the current letter (case-insensitive), consumed.
    int takeRun()
    {
        const QChar letter = upperAt(pos_);
        int count = 0;
        while (upperAt(pos_) == letter) {
            ++pos_;
            ++count;
        }
        return count;
    }

    // The width is a minimum: 7 at width 3 gives 007, but 250 at width 1 stays 250.
    void number(int value, int width) { out_ += QString::number(value).rightJustified(width, u'0'); }
    // The inner writer has its own position and last token, so an hour inside the nested pattern
    // does not turn a later outer "mm" into minutes.
    void nested(const char* pattern) { out_ += DateTimeWriter(QString::fromLatin1(pattern), QDateTime(date_, time_)).run(); }

    bool startsWithCi(const char* token) const
    {
        const QString t = QString::fromLatin1(token);
        return fmt_.mid(pos_, t.size()).compare(t, Qt::CaseInsensitive) == 0;
    }

    // Whether an am/pm marker follows before the next hour letter (the hour is then 12-hour).
    bool twelveHourClock() const
    {
        // The scan runs on a copy and leaves pos_ alone. The hour run is already consumed, so it
        // starts behind it: in "h:nn am/pm" the marker is found, while in "h - h am/pm" the first
        // hour meets the second one first and stays 24-hour.
        DateTimeWriter probe(*this);
        while (probe.pos_ < probe.fmt_.size()) {
            const QChar c = probe.upperAt(probe.pos_);
            if (c == u'H') return false;
            // Quoted text is jumped over, so a letter inside it cannot pass for an hour or a
            // marker.
            if (c == u'"' || c == u'\'') {
                const qsizetype end = probe.fmt_.indexOf(probe.fmt_[probe.pos_], probe.pos_ + 1);
                probe.pos_ = end < 0 ? probe.fmt_.size() : end + 1;
                continue;
            }
            if (probe.startsWithCi("am/pm") || probe.startsWithCi("a/p") || probe.startsWithCi("ampm")) return true;
            ++probe.pos_;
        }
        return false;
    }

    void ampm()
    {
        // The first two markers copy their own letters from the pattern and keep its case: at
        // 15:00 "am/pm" gives "pm" and "A/P" gives "P". "ampm" gives capitals whatever its case,
        // and any other "a" is copied as a literal.
        const bool pm = time_.hour() >= 12;
        if (startsWithCi("am/pm")) {
            const QString token = fmt_.mid(pos_, 5);
            const QString word = pm ? token.mid(3, 2) : token.left(2);
            out_ += word;
            pos_ += 5;
        } else if (startsWithCi("a/p")) {
            out_ += fmt_[pm ? pos_ + 2 : pos_];
            pos_ += 3;
        } else if (startsWithCi("ampm")) {
            out_ += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            pos_ += 4;
        } else {
            out_ += fmt_[pos_++];
        }
    }

    void hour(int count)
    {
        int h = time_.hour();
        if (twelveHourClock()) {
            // 0 becomes 12, 12 stays 12 and 15 becomes 3.
            h %= 12;
            if (h == 0) h = 12;
        }
        number(h, count == 1 ? 1 : 2);
    }

    void day(int count)
    {
        switch (count) {
        case 1: number(date_.day(), 1); break;
        case 2: number(date_.day(), 2); break;
        case 3: out_ += shortDayName(date_.dayOfWeek()); break;
        case 4: out_ += longDayName(date_.dayOfWeek()); break;
        case 5: nested(kShortDateFormat); break;
        default: nested(kLongDateFormat); break;
        }
    }

    void month(int count)
    {
        if (count <= 2) number(date_.month(), count);
        else if (count == 3) out_ += shortMonthName(date_.month());
        else out_ += longMonthName(date_.month());
    }

    void quoted()
    {
        const QChar quote = fmt_[pos_];
        const qsizetype end = fmt_.indexOf(quote, pos_ + 1);
        // A quote without its partner takes the rest of the pattern; pos_ then ends one past the
        // size, which still stops run.
        const qsizetype stop = end < 0 ? fmt_.size() : end;
        out_ += fmt_.mid(pos_ + 1, stop - pos_ - 1);
        pos_ = stop + 1;
    }

    void step()
    {
        const QChar c = upperAt(pos_);
        if (c == u'"' || c == u'\'') return quoted();
        if (c == u'A') return ampm();
        if (c == u'/') { out_ += kDateSeparator; ++pos_; return; }
        if (c == u':') { out_ += kTimeSeparator; ++pos_; return; }
        // Returning here leaves lastToken_ alone, as quotes, markers and separators do, so the H
        // of "hh:mm" is still remembered after the colon.
        if (!QStringLiteral("YMDHNSZTC").contains(c)) { out_ += fmt_[pos_++]; return; }

        QChar token = c;
        if (token == u'M' && lastToken_ == u'H') token = u'N';  // "hh:mm" means minutes
        // Minutes are stored as N, so in "hh:mm mm" the first run is minutes and the second is the
        // month.
        lastToken_ = token;
        const int count = takeRun();
        switch (token.unicode()) {
        // Three letters already give the four-digit year; with one or two, 2005 shows as 05.
        case u'Y': count <= 2 ? number(date_.year() % 100, 2) : number(date_.year(), 4); break;
        case u'M': month(count); break;
        case u'D': day(count); break;
        case u'H': hour(count); break;
        case u'N': number(time_.minute(), count == 1 ? 1 : 2); break;
        case u'S': number(time_.second(), count == 1 ? 1 : 2); break;
        case u'Z': number(time_.msec(), count == 1 ? 1 : 3); break;
        case u'T': nested(count == 1 ? kShortTimeFormat : kLongTimeFormat); break;
        case u'C':
            nested(kShortDateFormat);
            if (time_.msecsSinceStartOfDay() != 0) {
                out_ += u' ';
                nested(kLongTimeFormat);
            }
            break;
        default: break;
        }
    }

    QString fmt_;
    QDate date_;
    QTime time_;
    qsizetype pos_ = 0;
    QChar lastToken_;
    QString out_;
};

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value)
{
    if (!value.isValid()) return QString();  // a null date shows as nothing
    return DateTimeWriter(pattern, value).run();
}

QString formatDateTime(const QString& pattern, const QDate& value)
{
    // Midnight makes the "c" token leave out the time, and an invalid date stays invalid and shows
    // as nothing.
    return formatDateTime(pattern, QDateTime(value, QTime(0, 0)));
}

} // namespace text
KW_NS_END
