#pragma once
// The DDL of the ERP database stand-in, one text per schema (erp/schema/<SCHEMA>.sql), embedded at
// build time. "KORVO" and "SYS" go into the main database file, "SESSION" holds the objects that
// are private to each connection (TEMP tables), every other text is an attached database.
#include "platform/common/Namespace.h"

#include <span>

KW_NS_BEGIN
namespace erp {

struct SchemaText {
    const char* schema;
    const char* ddl;
};

std::span<const SchemaText> schemaTexts();

} // namespace erp
KW_NS_END
