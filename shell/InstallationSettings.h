#pragma once
// Settings of the installation that must not live in the code: the password of the ERP's database
// role. Read from the environment variable KORVO_ROLE_PASSWORD, else from the key RolePassword
// of section [Database] in "korvoext.ini" beside the host executable (or the file named by the
// environment variable KORVO_EXT_CONFIG). The value is never logged or shown.
#include "platform/common/Namespace.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

// Nothing when no source sets it.
std::optional<QString> roleKorvoUserPassword();

// Any other setting of the installation: the environment variable when it is set, else the key
// ("Section/Name") of the same file. Nothing when neither sets it.
std::optional<QString> installationSetting(const char* environmentVariable, const QString& key);

KW_NS_END
