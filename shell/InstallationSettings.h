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

// The trust anchors (a PEM file) by which the outside services verify their https peers, in place of
// the system's store (a private CA of the installation): KORVO_CA_FILE, else [Network] CaFile. Empty:
// the system's store.
QString outsideServicesCaFile();

// Any other setting of the installation: the environment variable when it is set, else the key
// ("Section/Name") of the same file. Nothing when neither sets it.
std::optional<QString> installationSetting(const char* environmentVariable, const QString& key);

KW_NS_END
