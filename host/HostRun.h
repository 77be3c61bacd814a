#pragma once
// One run of the host: database and session, session rows, load, DBSync, the entry export (with
// the script driving the screens), LibExit, unload.
#include "host/HostOptions.h"

#include <ostream>

namespace host {

// Needs the QApplication. Returns the exit code: 0 done, 1 a script line failed, 2 an error
// (printed to err), e.g. an exception that crossed the library boundary.
int runHost(const HostOptions& options, std::ostream& out, std::ostream& err);

} // namespace host
