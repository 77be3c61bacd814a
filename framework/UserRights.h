#pragma once
// The user's rights on the program now running, as the ERP's session package answers them: a
// right is forbidden only when its function answers exactly 1 (null counts as allowed).
#include "platform/common/Namespace.h"

KW_NS_BEGIN

struct UserRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the three rights on "Data_Base" with a query of its own.
UserRights readUserRights();

KW_NS_END
