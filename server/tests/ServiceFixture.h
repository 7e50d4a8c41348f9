#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServiceProcess.h"
#include "TempDir.h"
#include "TestHttpClient.h"
#include "TestPostgres.h"

inline constexpr const char* kPublic = "0123456789abcdef01234567";
inline constexpr const char* kPrivate = "PrivateCodeForTests0123456789abcdefghijklmn";

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// The real service on a free port with known codes, its board in a temporary SQLite file or in a
// PostgreSQL schema of its own. Tests on PostgreSQL skip when no test server is configured.
class ServiceFixture : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            if (!TestPostgres::Server()) GTEST_SKIP() << TestPostgres::kSkipReason;
            postgres_.emplace();
            ASSERT_FALSE(postgres_->Conninfo().empty()) << postgres_->Error();
        }
        service_ = Start();
        ASSERT_TRUE(service_->Started()) << service_->Stderr();
    }

    // A clean stop also shows that the sanitizers found nothing in the service.
    void TearDown() override {
        if (service_ && service_->Started()) {
            EXPECT_EQ(service_->Stop(SIGTERM), 0) << service_->Stderr();
        }
    }

    // Another instance on the same board (the same SQLite file or PostgreSQL schema); `extra` flags win
    // over the fixture's.
    std::unique_ptr<ServiceProcess> Start(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--port",
                                         "0",
                                         "--config",
                                         dir_ / "lb.json",
                                         "--public-code",
                                         kPublic,
                                         "--private-code",
                                         kPrivate,
                                         "--threads",
                                         "4",
                                         "--rate",
                                         "0",
                                         "--connections-per-address",
                                         "0"};
        if (postgres_) {
            args.insert(args.end(), {"--pg", postgres_->Conninfo()});
        } else {
            args.insert(args.end(), {"--db", dir_ / "lb.db"});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<ServiceProcess>(args, dir_ / ("err" + std::to_string(instances_++) + ".txt"));
    }

    std::uint16_t Port() const { return service_->Port(); }
    HttpReply Get(const std::string& path) { return HttpGet(Port(), path); }
    HttpReply Read(const std::string& command) { return Get(std::string("/") + kPublic + "/" + command); }
    HttpReply Write(const std::string& command) { return Get(std::string("/") + kPrivate + "/" + command); }
    std::string Board() { return Read("pipe").body; }

    TempDir dir_;
    std::optional<TestPostgres> postgres_;
    std::unique_ptr<ServiceProcess> service_;
    int instances_ = 0;
};

// Field `field` of every line of a pipe answer.
inline std::vector<std::string> PipeColumn(const std::string& body, size_t field = 0) {
    std::vector<std::string> values;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        const std::string line = body.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        size_t from = 0;
        for (size_t i = 0; i < field && from != std::string::npos; ++i) {
            from = line.find('|', from);
            if (from != std::string::npos) ++from;
        }
        values.push_back(from == std::string::npos ? "" : line.substr(from, line.find('|', from) - from));
    }
    return values;
}
