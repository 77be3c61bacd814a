#pragma once
// The connector that a module installs with data::Database::setConnector: a database component
// that connects by itself ("SERVER NAME" = main file, "USER NAME", "PASSWORD") gets a session of
// the ERP stand-in after its login was checked.
#include "platform/data/Database.h"

KW_NS_BEGIN
namespace erp {

data::Database::Connector databaseConnector();

} // namespace erp
KW_NS_END
