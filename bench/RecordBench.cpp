// Saves 10,000 new records through the record layer inside one outer
// transaction and lists them back, then does the same work with prepared
// statements straight on the C API, and prints the median of 5 runs of each
// and their ratio.

#include "data/activerecord/Base.h"
#include "data/activerecord/DatabaseAdapter.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
#include "platform/Database.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Times the same save and list work done two ways: runLayer goes through t_bench records and the
// adapter, runDirect through prepared SQLite statements. Both get a new file from freshDb and the
// same rows from rowValues, and append their timings to the shared g_ vectors. Google Benchmark
// only drives the runs; main takes the medians from those vectors after the benchmarks have run,
// and turns the two ratios into the exit code.
constexpr int kRows = 10000;
const char* kCreate = "create table t_bench (id integer NOT NULL PRIMARY KEY,name varchar,version varchar,"
                      "mod_time varchar,odometer integer,cost double,note text)";

// Each entry is a type and a column of kCreate with one letter put in front of its name, in the
// table's order, so a changed column has to be changed in both places.
#define BENCH_PROPS(P) \
    P(qint64, iid) P(QString, sname) P(QString, sversion) P(QString, smod_time) P(qint64, iodometer) \
    P(double, dcost) P(QString, snote)
class t_bench : public ZRB_ActiveRecord::Base {
    WM_CLASS_INFO(t_bench, "Data", ZRB_ActiveRecord::Base, BENCH_PROPS)
};

std::shared_ptr<platform::Database> freshDb(const QTemporaryDir& dir, const char* name)
{
    auto db = std::make_shared<platform::Database>();
    db->setDatabaseFile(dir.filePath(QString::fromLatin1(name)));
    // Every run uses the same file name in one temporary folder, so the last run's file has to go
    // before the table is created again.
    QFile::remove(db->databaseFile());
    db->createDatabaseFile();
    db->sqlExecute(QString::fromLatin1(kCreate));
    return db;
}

struct Row {
    qint64 id;
    QString name, version, modTime, note;
    qint64 odometer;
    double cost;
};

// The values of row i, as the program holds them, for both sides.
Row rowValues(int i)
{
    // The id stays 0 and neither side writes it; SQLite numbers the rows itself. Row 4, for
    // example, is "record 4" with odometer 100004 and cost 5.0.
    return {0, QStringLiteral("record %1").arg(i), QStringLiteral("277"), QStringLiteral("2026-01-01 10:00:00"),
            QStringLiteral("oil and filter"), 100000 + i, i * 1.25};
}

std::vector<double> g_layerSave, g_layerList, g_directSave, g_directList;
constexpr int kRuns = 5;

// Takes a copy, so sorting leaves the caller's samples in run order. Five samples give the one at
// index 2, four give the mean of indexes 1 and 2, and none give 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void keep(std::vector<double>& samples, double t)
{
    samples.push_back(t);
}

void runLayer(const QTemporaryDir& dir)
{
    {
        auto db = freshDb(dir, "layer.sqlite");
        ZRB_ActiveRecord::Connect(db);
        ZRB_ActiveRecord::Table(db.get(), QStringLiteral("t_bench"), &t_bench::staticClassInfo());
        auto adapter = ZRB_ActiveRecord::GetContext().ConnectionAdapter_Get(&t_bench::staticClassInfo());

        auto t0 = std::chrono::steady_clock::now();
        adapter->BeginTransaction();
        for (int i = 0; i < kRows; ++i) {
            // The row is built inside the timed loop here and in runDirect, so its cost counts
            // equally in both figures.
            Row v = rowValues(i);
            t_bench r;
            r.sname = std::move(v.name);
            r.sversion = std::move(v.version);
            r.smod_time = std::move(v.modTime);
            r.iodometer = v.odometer;
            r.dcost = v.cost;
            r.snote = std::move(v.note);
            r.Save();
        }
        adapter->CommitTransaction();
        // Read after the commit, so the commit's own cost is part of the save figure.
        keep(g_layerSave, seconds(t0));

        t0 = std::chrono::steady_clock::now();
        platform::RecordSet rs = adapter->SelectList(QStringLiteral("t_bench"), {}, QStringLiteral("id"));
        std::vector<std::unique_ptr<t_bench>> list;
        for (; !rs.eof(); rs.moveNext())
            list.push_back(ZRB_ActiveRecord::Base::FromRow<t_bench>(rs));
        keep(g_layerList, seconds(t0));
        benchmark::DoNotOptimize(list.size());
    }
}


void runDirect(const QTemporaryDir& dir)
{
    {
        auto db = freshDb(dir, "direct.sqlite");
        // The connection is still opened by freshDb, so both sides work on a file set up the same
        // way.
        sqlite3* h = db->handle();

        auto t0 = std::chrono::steady_clock::now();
        // Without this, SQLite would commit after every single INSERT.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO t_bench(name,version,mod_time,odometer,cost,note) VALUES (?,?,?,?,?,?)",
                           -1, &ins, nullptr);
        // The same row values as the record layer gets, held as QString the
        // way the program holds them, so both sides encode the same text.
        auto bindText = [&](int pos, const QByteArray& utf8) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the byte
            // arrays must stay alive and unchanged until the row has been stepped.
            sqlite3_bind_text(ins, pos, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
        };
        for (int i = 0; i < kRows; ++i) {
            const Row r = rowValues(i);
            const QByteArray name = r.name.toUtf8(), version = r.version.toUtf8(), modTime = r.modTime.toUtf8(),
                             note = r.note.toUtf8();
            bindText(1, name);
            bindText(2, version);
            bindText(3, modTime);
            sqlite3_bind_int64(ins, 4, r.odometer);
            sqlite3_bind_double(ins, 5, r.cost);
            bindText(6, note);
            sqlite3_step(ins);
            // A stepped statement refuses new bindings until it is reset.
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        keep(g_directSave, seconds(t0));

        t0 = std::chrono::steady_clock::now();
        std::vector<Row> list;
        sqlite3_stmt* sel = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM t_bench ORDER BY id", -1, &sel, nullptr);
        // SQLite's text pointer is good only until the next step; fromUtf8 copies the text out.
        auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, c))); };
        // The values follow the member order of Row, not that of the table, which is why column 6,
        // the note, comes before columns 4 and 5.
        while (sqlite3_step(sel) == SQLITE_ROW)
            list.push_back({sqlite3_column_int64(sel, 0), text(1), text(2), text(3), text(6),
                            sqlite3_column_int64(sel, 4), sqlite3_column_double(sel, 5)});
        sqlite3_finalize(sel);
        keep(g_directList, seconds(t0));
        benchmark::DoNotOptimize(list.size());
    }
}

// Both sides in every run, so they meet the same machine load.
void BM_LayerAndDirect(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        runLayer(dir);
        runDirect(dir);
    }
}
// The fixed count stops the library from choosing its own number of iterations. Its reported time
// spans both sides and the file set-up, unlike the samples kept.
BENCHMARK(BM_LayerAndDirect)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Keep freed memory in the process, so neither side pays the kernel for
    // fresh pages on every run.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double ls = median(g_layerSave), ds = median(g_directSave);
    const double ll = median(g_layerList), dl = median(g_directList);
    std::printf("medians of %d runs, same run:\n", kRuns);
    std::printf("save 10000: layer %.4f s, direct %.4f s, ratio %.2f (limit 1.5): %s\n", ls, ds, ls / ds,
                ls <= 1.5 * ds ? "met" : "MISSED");
    std::printf("list 10000: layer %.4f s, direct %.4f s, ratio %.2f (limit 2.0): %s\n", ll, dl, ll / dl,
                ll <= 2.0 * dl ? "met" : "MISSED");
    // With a direct save of 0.020 s, the layer may take up to 0.030 s. Both limits must hold for
    // exit code 0.
    return ls <= 1.5 * ds && ll <= 2.0 * dl ? 0 : 1;
}
