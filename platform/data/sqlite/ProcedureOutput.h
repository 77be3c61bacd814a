#pragma once
// How an installed procedure hands its out values back through SQL: the SQLite function that stands
// for a procedure returns all its arguments, as the procedure left them, in one tagged BLOB.
#include "platform/data/Variant.h"

#include <QByteArray>

#include <optional>
#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

struct ProcedureOutput {
    std::vector<Variant> arguments; // every argument as the procedure left it
    bool commit = false;            // the procedure ends in COMMIT (done by the caller once the call is over)
};

QByteArray encodeProcedureOutput(const ProcedureOutput& output);
// std::nullopt when the bytes are not a procedure's output.
std::optional<ProcedureOutput> decodeProcedureOutput(const QByteArray& bytes);

} // namespace data::sqlite
KW_NS_END
