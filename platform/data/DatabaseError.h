#pragma once
#include "platform/common/Namespace.h"

#include <stdexcept>
#include <string>

KW_NS_BEGIN
namespace data {

// An error reported by the database (or by the dataset layer about a statement). what() is the
// database's own message, as a user of the original system would see it in the error form.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

} // namespace data
KW_NS_END
