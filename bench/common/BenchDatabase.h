#pragma once
// Demo databases of a benchmark: made in a temporary directory, or kept between runs in the
// directory named by KW_BENCH_DB_DIR (their names carry the size and a digest of the schema, so a
// changed schema makes new ones), and the library's data module bound to a session on one of them.
#include "erp/DemoData.h"
#include "erp/SchemaTexts.h"
#include "erp/ServerSession.h"
#include "platform/data/Database.h"
#include "platform/grid/GridComponents.h"
#include "shell/DataModuleLibrary.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace bench {

class DemoDatabases {
public:
    // The main file of a demo database with that many orders (the certificates' load lists too).
    std::string path(int orders)
    {
        const QByteArray kept = qgetenv("KW_BENCH_DB_DIR");
        const QString dir = kept.isEmpty() ? temporary_.path() : QString::fromLocal8Bit(kept);
        QDir().mkpath(dir);
        const QString file = QDir(dir).filePath(QStringLiteral("erp-%1-%2.db").arg(orders).arg(schemaDigest()));
        if (!QFileInfo::exists(file)) {
            std::fprintf(stderr, "making the demo database with %d orders...\n", orders);
            kw::erp::DemoOptions options;
            options.orders = orders;
            kw::erp::createDemoDatabase(file.toStdString(), options);
        }
        return file.toStdString();
    }

private:
    static QString schemaDigest()
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const kw::erp::SchemaText& text : kw::erp::schemaTexts()) hash.addData(QByteArrayView(text.ddl));
        return QString::fromLatin1(hash.result().toHex().left(10));
    }

    QTemporaryDir temporary_;
};

// Sessions of the demo administrator on several databases, and the library's data module bound to
// one of them at a time, as the host binds it.
class BoundModule {
public:
    BoundModule()
    {
        kw::grid::registerGridComponents();
        module_ = std::make_unique<kw::TDataModule_Library>();
    }
    ~BoundModule() { module_.reset(); }

    // Opens a session on the database; its index for bind().
    int open(const std::string& path)
    {
        sessions_.push_back(kw::erp::ServerSession::open(path, QString::fromLatin1(kw::erp::kDemoAdminUser), 1));
        return static_cast<int>(sessions_.size()) - 1;
    }
    void bind(int session)
    {
        module_->Database1->close();
        module_->Database1->bindHandle(sessions_.at(static_cast<std::size_t>(session))->handle());
    }
    kw::erp::ServerSession& session(int index) { return *sessions_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<std::unique_ptr<kw::erp::ServerSession>> sessions_;
    std::unique_ptr<kw::TDataModule_Library> module_;
};

} // namespace bench
