#include "shell/InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

KW_NS_BEGIN

namespace {
QString configFilePath()
{
    const QString explicitPath = qEnvironmentVariable("KORVO_EXT_CONFIG");
    if (!explicitPath.isEmpty()) return explicitPath;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("korvoext.ini"));
}
} // namespace

std::optional<QString> roleKorvoUserPassword()
{
    if (qEnvironmentVariableIsSet("KORVO_ROLE_PASSWORD")) return qEnvironmentVariable("KORVO_ROLE_PASSWORD");
    const QString path = configFilePath();
    if (!QFileInfo::exists(path)) return std::nullopt;
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Database/RolePassword"));
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

KW_NS_END
