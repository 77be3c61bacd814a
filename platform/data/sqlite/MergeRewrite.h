#pragma once
// MERGE in the form the ERP's code uses to add missing rows,
//   MERGE INTO target t USING (query) s ON (condition)
//   WHEN NOT MATCHED THEN INSERT (columns) VALUES (values) [WHERE filter]
// written as the equivalent single statement
//   INSERT INTO target (columns) SELECT values FROM (query) s
//   WHERE NOT EXISTS (SELECT 1 FROM target t WHERE condition) [AND (filter)]
// (still in the Oracle dialect). A MERGE with WHEN MATCHED is refused with an error that says so.
#include "platform/data/sqlite/SqlTokenizer.h"

#include <optional>
#include <string>

KW_NS_BEGIN
namespace data::sqlite {

// std::nullopt when the statement is not a MERGE.
std::optional<std::string> mergeAsInsert(const std::vector<SqlToken>& tokens);

} // namespace data::sqlite
KW_NS_END
