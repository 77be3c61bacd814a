#pragma once
#include "platform/common/Namespace.h"

#include <exception>

KW_NS_BEGIN

// The silent abort: ends the current action without any message. The application's exception hook
// swallows it; inside a save it rolls the save back like any other exception.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw SilentAbort(); }

KW_NS_END
