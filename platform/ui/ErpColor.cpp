#include "platform/ui/ErpColor.h"

#include <QHash>

KW_NS_BEGIN
namespace ui {

QColor erpColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QColor erpColor(const QString& name)
{
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    if (isNumber)
        return erpColor(number);
    // The system colours of the screens, as the classic desktop shows them.
    static const QHash<QString, QColor> system = {
        {QStringLiteral("clwindow"), Qt::white},           {QStringLiteral("clwindowtext"), Qt::black},
        {QStringLiteral("clbtnface"), QColor(0xF0, 0xF0, 0xF0)}, {QStringLiteral("clmenu"), QColor(0xF0, 0xF0, 0xF0)},
        {QStringLiteral("clgraytext"), QColor(0x6D, 0x6D, 0x6D)}, {QStringLiteral("clhighlight"), QColor(0x00, 0x78, 0xD7)},
        {QStringLiteral("clinfobk"), QColor(0xFF, 0xFF, 0xE1)},
    };
    const QString key = name.toLower();
    if (auto it = system.constFind(key); it != system.constEnd())
        return *it;
    // clNavy, clRed, clSilver ... are the colours of the same name.
    if (key.startsWith(QStringLiteral("cl")))
        return QColor::fromString(key.mid(2));
    return QColor::fromString(name);
}

} // namespace ui
KW_NS_END
