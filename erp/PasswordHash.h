#pragma once
// Salted password hashes of the ERP stand-in's users and roles (SHA-256 over salt + password, hex).
// Passwords are never stored or logged in clear.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace erp {

struct SaltedHash {
    QString salt;  // random, hex
    QString hash;  // hex SHA-256 of salt + password (UTF-8)
};

SaltedHash hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& salt, const QString& hash);

// Settings key that holds a role's password hash ("salt:hash").
QString rolePasswordKey(const QString& role);

} // namespace erp
KW_NS_END
