#pragma once
// A connection the library opens by itself (besides the shared database) gets what every session
// of the library needs after connecting: the role KORVO_USER (password from the installation
// settings) and the session's NLS parameters.
#include "platform/common/Namespace.h"

KW_NS_BEGIN

namespace data {
class Database;
}

void PreparaSessaoPropria(const data::Database& database);

KW_NS_END
