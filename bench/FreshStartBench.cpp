// The host program's start on a folder where no installation is yet: it
// lays out the installation (its data set copied and sealed, the database
// made), loads every module and starts the hub, headless (start_ms) and to
// the first picture of the main window (first_picture_ms, offscreen, the
// pictures' run left once the first is written). The goal is a second for
// each. Beside them the floors (floor_ms). Headless: what making an
// installation costs at the least, done with OpenSSL, stdio and the raw
// engine alone: one PBKDF2 derivation of a key, every file of the manifest
// read, enciphered and authenticated under it where it is sealed, and
// written with fwrite, the database's configuration sealed so too; then the
// database made under a raw key (nothing derived) at the layer's cipher
// settings and every table and index of a new installation's database made
// in one transaction. To the first picture: a bare Qt window's first
// picture in a process of its own (BareQtWindow) and one PBKDF2
// derivation. The rounds alternate the program and the floor. On a busy
// machine the wall clock counts the waits for a core: the program's own
// processor time is beside each figure (start_cpu_ms,
// first_picture_cpu_ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FloorSupport.h"
#include "TestInstallation.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

fs::path Scratch() {
    std::string pattern = (fs::temp_directory_path() / "kvfreshstart-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The host program on a new installation folder below scratch, its output
// to /dev/null; the child's id, or -1.
pid_t StartHost(const fs::path& scratch, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {KV_HOST_PROGRAM, "--install", (scratch / "install").string(),
                                     "--modules", KV_MODULE_DIR, "--logs", (scratch / "Logs").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct TRun {
    double Ms = 0, CpuMs = 0;
};

// The processor time a running child has used so far, user and system.
double CpuMillisOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// A headless start on a fresh folder; zero when it failed.
TRun HeadlessStart() {
    const fs::path scratch = Scratch();
    const auto start = Clock::now();
    const pid_t pid = StartHost(scratch, {});
    int status = 0;
    rusage usage{};
    const bool ok = pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    TRun run;
    run.Ms = Millis(start);
    run.CpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return ok ? run : TRun{};
}

// The time until the first picture of the main window is written.
TRun FirstPicture() {
    const fs::path scratch = Scratch();
    const fs::path pictures = scratch / "shots";
    const auto start = Clock::now();
    const pid_t pid = StartHost(scratch, {"--screenshots", pictures.string()});
    TRun run;
    while (pid > 0) {
        std::error_code ec;
        bool written = false;
        for (fs::directory_iterator it(pictures, ec), end; !ec && it != end; it.increment(ec))
            written = written || it->path().extension() == ".png";
        if (written) {
            run.Ms = Millis(start);
            run.CpuMs = CpuMillisOf(pid);
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return {};  // ended without a picture
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return run;
}

// ---- the floor ----------------------------------------------------------------------

struct TManifestLine {
    std::string Kind, Source, Target;
};

std::vector<TManifestLine> Manifest() {
    std::ifstream in(std::string(KV_SOURCE_DATA) + "/manifest");
    std::vector<TManifestLine> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        TManifestLine l;
        if (line.empty() || line[0] == '#' || !(fields >> l.Kind >> l.Source >> l.Target)) continue;
        lines.push_back(l);
    }
    return lines;
}

std::string ReadAll(const std::string& file) {
    std::string text;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[1 << 16];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// The text enciphered with AES-256-GCM under key with a fresh nonce, the tag after it.
std::string Seal(const std::string& plain, const unsigned char* key) {
    unsigned char nonce[12], tag[16];
    RAND_bytes(nonce, sizeof nonce);
    std::string out(reinterpret_cast<const char*>(nonce), sizeof nonce);
    out.resize(sizeof nonce + plain.size());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()) + sizeof nonce, &len,
                      reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, tag, &len);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag);
    EVP_CIPHER_CTX_free(ctx);
    return out.append(reinterpret_cast<const char*>(tag), sizeof tag);
}

// The statements that made a new installation's tables and indexes, as
// its database holds them: read once from a scratch installation's.
const std::vector<std::string>& SchemaStatements() {
    static const std::vector<std::string> statements = [] {
        std::vector<std::string> sql;
        kv::test::TTestInstallation installation;
        installation.InitHub();
        std::unique_ptr<kv::bench::TRawDB> raw = kv::bench::RawConnection(*installation.DB());
        kv::bench::TRawDB::TStatement st =
            raw->Prepare("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
        while (st && sqlite3_step(*st) == SQLITE_ROW)
            sql.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*st, 0)));
        return sql;
    }();
    return statements;
}

// A random key in the engine's raw form, from which it derives nothing.
std::string RawKey() {
    unsigned char bytes[32];
    RAND_bytes(bytes, sizeof bytes);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key = "x'";
    for (unsigned char b : bytes) key += kHex[b >> 4], key += kHex[b & 0xF];
    return key + "'";
}

// Milliseconds of one PBKDF2-HMAC-SHA256 derivation in the host's rounds.
double OneDerivationMs() {
    unsigned char salt[16], key[32];
    RAND_bytes(salt, sizeof salt);
    const std::string secret = "0123456789abcdef0123456789abcdef";
    const auto start = Clock::now();
    PKCS5_PBKDF2_HMAC(secret.data(), int(secret.size()), salt, sizeof salt, 100000, EVP_sha256(), sizeof key, key);
    return Millis(start);
}

// Milliseconds until a bare Qt window's first picture is written by a
// process of its own; 0 when none was.
double BareWindowMs() {
    const fs::path scratch = Scratch();
    const std::string picture = (scratch / "bare.png").string();
    std::vector<char*> argv = {const_cast<char*>(KV_BARE_WINDOW), const_cast<char*>(picture.c_str()), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto start = Clock::now();
    pid_t pid = -1;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double ms = Millis(start);
    std::error_code ec;
    const bool written = fs::file_size(picture, ec) > 0 && !ec;
    fs::remove_all(scratch, ec);
    return ran && written ? ms : 0;
}

// Milliseconds to lay out the data set of the manifest and make the
// database with the raw engine; 0 when the database was not made.
double Floor(const std::vector<TManifestLine>& manifest) {
    const std::vector<std::string>& schema = SchemaStatements();
    const fs::path scratch = Scratch();
    const auto start = Clock::now();
    unsigned char salt[16], key[32];
    RAND_bytes(salt, sizeof salt);
    const std::string keyText = "0123456789abcdef0123456789abcdef";
    PKCS5_PBKDF2_HMAC(keyText.data(), int(keyText.size()), salt, sizeof salt, 100000, EVP_sha256(), sizeof key, key);
    for (const TManifestLine& line : manifest) {
        const std::string source =
            (line.Kind == "built" ? std::string(KV_BUILT_DATA) : std::string(KV_SOURCE_DATA)) + "/" + line.Source;
        std::string text = ReadAll(source);
        if (line.Kind == "sealed" || line.Kind == "textsealed") text = Seal(text, key);
        const fs::path target = scratch / line.Target;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (std::FILE* f = std::fopen(target.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    // The database's configuration, sealed under the same key.
    {
        const std::string sealed = Seal(std::string(512, 'c'), key);
        if (std::FILE* f = std::fopen((scratch / "data.dbc").c_str(), "wb")) {
            std::fwrite(sealed.data(), 1, sealed.size(), f);
            std::fclose(f);
        }
    }
    bool made = false;
    {
        kv::bench::TRawDB db((scratch / "data.db").string(), RawKey());
        made = bool(db) && !schema.empty() && db.Exec("BEGIN");
        for (size_t i = 0; made && i < schema.size(); ++i) made = db.Exec(schema[i]);
        made = made && db.Exec("COMMIT");
    }
    const double ms = Millis(start);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return made ? ms : 0;
}

void Report(benchmark::State& state, const std::string& name, const std::vector<TRun>& runs,
            const std::vector<double>& floors) {
    std::vector<double> ms, cpu;
    for (const TRun& r : runs) {
        ms.push_back(r.Ms);
        cpu.push_back(r.CpuMs);
    }
    const double figure = Median(ms), floor = Median(floors);
    state.counters[name + "_ms"] = figure;
    state.counters[name + "_cpu_ms"] = Median(cpu);
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? figure / floor : 0;
    state.counters["goal_ms"] = 1000;
}

void BM_FreshStartHeadless(benchmark::State& state) {
    const std::vector<TManifestLine> manifest = Manifest();
    std::vector<TRun> runs;
    std::vector<double> floors;
    for (auto _ : state) {
        const TRun run = HeadlessStart();
        if (run.Ms <= 0) {
            state.SkipWithError("the host program failed on a fresh installation");
            break;
        }
        runs.push_back(run);
        state.PauseTiming();
        floors.push_back(Floor(manifest));
        state.ResumeTiming();
        if (floors.back() <= 0) {
            state.SkipWithError("the floor could not make the database");
            break;
        }
    }
    Report(state, "start", runs, floors);
}
BENCHMARK(BM_FreshStartHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FreshStartFirstPicture(benchmark::State& state) {
    std::vector<TRun> runs;
    std::vector<double> floors;
    for (auto _ : state) {
        const TRun run = FirstPicture();
        if (run.Ms <= 0) {
            state.SkipWithError("the host program wrote no picture on a fresh installation");
            break;
        }
        runs.push_back(run);
        state.PauseTiming();
        const double bare = BareWindowMs();
        floors.push_back(bare > 0 ? bare + OneDerivationMs() : 0);
        state.ResumeTiming();
        if (floors.back() <= 0) {
            state.SkipWithError("the bare window wrote no picture");
            break;
        }
    }
    Report(state, "first_picture", runs, floors);
}
BENCHMARK(BM_FreshStartFirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
