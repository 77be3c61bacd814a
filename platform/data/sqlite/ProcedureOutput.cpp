/*
 * Packs a procedure's out values and commit flag into one byte string behind a fixed tag, and
 * unpacks them again; both directions must agree on tag, stream version and field order.
 */
#include "platform/data/sqlite/ProcedureOutput.h"

#include <QDataStream>
#include <QIODevice>

KW_NS_BEGIN
namespace data::sqlite {

namespace {
const QByteArray kTag("KW-PROCEDURE-OUT:");
}

QByteArray encodeProcedureOutput(const ProcedureOutput& output)
{
    QByteArray bytes = kTag;
    QDataStream out(&bytes, QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_0);
    out << output.commit << QVariantList(output.arguments.begin(), output.arguments.end());
    return bytes;
}

std::optional<ProcedureOutput> decodeProcedureOutput(const QByteArray& bytes)
{
    if (!bytes.startsWith(kTag)) return std::nullopt;
    QDataStream in(bytes.mid(kTag.size()));
    in.setVersion(QDataStream::Qt_6_0);
    ProcedureOutput output;
    QVariantList list;
    in >> output.commit >> list;
    // Data that ends too early sets the stream's status, so it gives no result rather than
    // half-filled arguments.
    if (in.status() != QDataStream::Ok) return std::nullopt;
    output.arguments.assign(list.begin(), list.end());
    return output;
}

} // namespace data::sqlite
KW_NS_END
