/*
 * Gives each test its own copy of a template database. The constructor asks templatePath for the
 * template, which is created on the first request for that content kind, and copies it into the
 * object's temporary directory; open then starts sessions on the copy.
 */
#include "erp/testing/TestDatabase.h"

#include "platform/data/DatabaseError.h"


#include <mutex>

KW_NS_BEGIN
namespace erp::testing {

namespace {

// One template per content kind, made on first use and kept for the life of the process.
const std::string& templatePath(TestDatabase::Content content)
{
    static QTemporaryDir dir;
    static std::string paths[2];
    static std::once_flag once[2];
    const int k = content == TestDatabase::Content::Demo ? 0 : 1;
    // Each kind has its own flag, so asking for Demo never builds Empty. A throw leaves the flag
    // unset, and the next call tries again.
    std::call_once(once[k], [&] {
        if (!dir.isValid()) throw data::DatabaseError("no temporary directory for the ERP test template");
        paths[k] = dir.filePath(k == 0 ? QStringLiteral("demo.db") : QStringLiteral("empty.db")).toStdString();
        if (k == 0)
            createDemoDatabase(paths[k], templateDemoOptions());
        else
            createDatabase(paths[k]);
    });
    return paths[k];
}

} // namespace

const DemoOptions& templateDemoOptions()
{
    static const DemoOptions options = [] {
        DemoOptions o;
        o.seed = 1;
        o.orders = 40;
        return o;
    }();
    return options;
}

TestDatabase::TestDatabase(Content content)
{
    if (!dir_.isValid()) throw data::DatabaseError("no temporary directory for an ERP test database");
    path_ = dir_.filePath(QStringLiteral("erp.db")).toStdString();
    copyDatabase(templatePath(content), path_);
}

std::unique_ptr<ServerSession> TestDatabase::open(const QString& user, std::optional<int> company) const
{
    return ServerSession::open(path_, user, company);
}

} // namespace erp::testing
KW_NS_END
