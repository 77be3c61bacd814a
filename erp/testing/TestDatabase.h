#pragma once
// A fresh ERP database per test, quickly: the first use in a test process builds a template (the
// schema plus a small demo data set) and every TestDatabase copies its files into a directory of
// its own, removed again when the object goes.
#include "erp/DemoData.h"
#include "erp/ServerSession.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

KW_NS_BEGIN
namespace erp::testing {

// Options of the shared template: seed 1, 40 orders, today as base date, password "demo".
const DemoOptions& templateDemoOptions();

class TestDatabase {
public:
    enum class Content { Demo, Empty };
    explicit TestDatabase(Content content = Content::Demo);

    // Main file of the copy (schema files beside it).
    const std::string& path() const { return path_; }
    // A session on the copy as a user (demo users: ADMIN, VENDEDOR; the owner KORVO).
    std::unique_ptr<ServerSession> open(const QString& user = QString::fromLatin1(kDemoAdminUser), std::optional<int> company = 1) const;

private:
    QTemporaryDir dir_;
    std::string path_;
};

} // namespace erp::testing
KW_NS_END
