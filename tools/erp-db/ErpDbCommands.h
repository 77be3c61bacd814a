#pragma once
// The commands of the erp-db tool (make an ERP database, run one statement on it, move its clock).
// Each returns the process exit code; passwords are read from in (or the environment), results go
// to out, errors to err.
#include <iosfwd>
#include <string>
#include <vector>

namespace erpdb {

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace erpdb
