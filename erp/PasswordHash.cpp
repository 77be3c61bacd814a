/*
 * Makes and checks salted password digests. hashPassword draws a new salt for each call, and
 * verifyPassword recomputes the digest from the stored salt text and compares. Both go through
 * digest, so a change there makes stored hashes stop matching.
 */
#include "erp/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

KW_NS_BEGIN
namespace erp {

namespace {

QString digest(const QString& salt, const QString& password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

SaltedHash hashPassword(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    SaltedHash out;
    out.salt = QString::fromLatin1(salt.toHex());
    // The salt enters the digest as its 32 hex characters, not as the 16 raw bytes, so the stored
    // text goes back into verifyPassword as it is.
    out.hash = digest(out.salt, password);
    return out;
}

bool verifyPassword(const QString& password, const QString& salt, const QString& hash)
{
    const QByteArray expected = hash.toLatin1();
    const QByteArray actual = digest(salt, password).toLatin1();
    // Compare every byte so that the time taken does not tell where the first difference is.
    if (expected.size() != actual.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < actual.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return diff == 0;
}

QString rolePasswordKey(const QString& role)
{
    return QStringLiteral("ROLE_PASSWORD.") + role.trimmed().toUpper();
}

} // namespace erp
KW_NS_END
