/*
 * Resolves a setting from the environment first and the ini file second; the named getters go
 * through installationSetting, which reads the file afresh on each call that reaches it.
 */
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
    // An empty variable counts as unset here. A path that is given is used even if no such file
    // exists, without falling back to korvoext.ini.
    if (!explicitPath.isEmpty()) return explicitPath;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("korvoext.ini"));
}
} // namespace

std::optional<QString> roleKorvoUserPassword()
{
    return installationSetting("KORVO_ROLE_PASSWORD", QStringLiteral("Database/RolePassword"));
}

QString outsideServicesCaFile()
{
    return installationSetting("KORVO_CA_FILE", QStringLiteral("Network/CaFile")).value_or(QString()).trimmed();
}

std::optional<QString> installationSetting(const char* environmentVariable, const QString& key)
{
    // A variable set to empty text still wins over the file: an empty KORVO_CA_FILE selects the
    // system's store whatever CaFile says.
    if (qEnvironmentVariableIsSet(environmentVariable)) return qEnvironmentVariable(environmentVariable);
    const QString path = configFilePath();
    if (!QFileInfo::exists(path)) return std::nullopt;
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

KW_NS_END
