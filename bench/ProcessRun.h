#pragma once

// Whole processes as benchmark subjects: wall time and peak resident memory, alternating pairs and
// the median and minimum of their ratios. The peak comes from /usr/bin/time, whose own wait4 sees
// the command alone: a child spawned straight from the benchmark would report the benchmark's own
// resident size too, since it starts in the benchmark's memory until it execs. Subjects timed inside
// the benchmark take turns and compare the same way.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <cstdlib>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace bench {

struct Measure {
    double seconds = 0;
    double peakMiB = 0;
};

inline double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Runs the command to its end; exits the benchmark when it fails, since its figures would lie.
inline Measure run(const QStringList& command, bool quiet = true)
{
    char peakFile[] = "/tmp/bench-peak.XXXXXX";
    const int fd = mkstemp(peakFile);
    if (fd < 0) {
        std::fprintf(stderr, "cannot create a temporary file\n");
        std::exit(1);
    }
    close(fd);
    const QStringList timed = QStringList{"/usr/bin/time", "-f", "%M", "-o", QString::fromLocal8Bit(peakFile)} + command;
    std::vector<QByteArray> bytes;
    for (const QString& arg : timed)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const double start = now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double peakKb = 0;
    if (FILE* f = std::fopen(peakFile, "r")) {
        if (std::fscanf(f, "%lf", &peakKb) != 1)
            peakKb = 0;
        std::fclose(f);
    }
    std::remove(peakFile);
    Measure m{now() - start, peakKb / 1024.0};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return m;
}

// Several processes one after the other count as one subject: times add up, the peak is the largest.
inline Measure runAll(const std::vector<QStringList>& commands)
{
    Measure total;
    for (const QStringList& command : commands) {
        const Measure m = run(command);
        total.seconds += m.seconds;
        total.peakMiB = std::max(total.peakMiB, m.peakMiB);
    }
    return total;
}

struct Comparison {
    std::vector<double> ratios;
    std::vector<Measure> a, b;
};

// A and B take turns, starting with B in every other pair, so drift on a shared machine hits both.
inline Comparison alternate(int pairs, const std::function<Measure()>& a, const std::function<Measure()>& b)
{
    Comparison c;
    for (int i = 0; i < pairs; ++i) {
        Measure ma, mb;
        if (i % 2) {
            mb = b();
            ma = a();
        } else {
            ma = a();
            mb = b();
        }
        c.a.push_back(ma);
        c.b.push_back(mb);
        c.ratios.push_back(ma.seconds / mb.seconds);
    }
    return c;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline void report(const char* name, const Comparison& c, double target)
{
    std::vector<double> ta, tb, pa, pb;
    for (const Measure& m : c.a) {
        ta.push_back(m.seconds);
        pa.push_back(m.peakMiB);
    }
    for (const Measure& m : c.b) {
        tb.push_back(m.seconds);
        pb.push_back(m.peakMiB);
    }
    const double med = median(c.ratios);
    std::printf("%-34s program %7.2f s (peak %6.1f MiB)  baseline %7.2f s (peak %6.1f MiB)\n", name, median(ta),
                *std::max_element(pa.begin(), pa.end()), median(tb), *std::max_element(pb.begin(), pb.end()));
    std::printf("%-34s ratio median %.2f  min %.2f  (%zu pairs)", "", med,
                *std::min_element(c.ratios.begin(), c.ratios.end()), c.ratios.size());
    if (target > 0)
        std::printf("  target <= %.2f %s", target, med <= target ? "OK" : "MISSED");
    std::printf("\n");
}

// For subjects timed inside the benchmark itself, whose peak would be the benchmark's own: the
// median milliseconds of each side and a SUMMARY line of the ratios against the target.
inline void reportTimes(const char* name, const char* program, const char* baseline, const Comparison& c, double target)
{
    std::vector<double> ta, tb;
    for (size_t i = 0; i < c.ratios.size(); ++i) {
        ta.push_back(c.a[i].seconds * 1000);
        tb.push_back(c.b[i].seconds * 1000);
    }
    const double med = median(c.ratios);
    std::printf("%s: %.1f ms (median of %zu)\n", program, median(ta), ta.size());
    std::printf("%s: %.1f ms (median of %zu)\n", baseline, median(tb), tb.size());
    std::printf("SUMMARY %s: time %.2f x baseline (median; min %.2f; %zu pairs; target <= %.1f) %s\n", name, med,
                *std::min_element(c.ratios.begin(), c.ratios.end()), c.ratios.size(), target,
                med <= target ? "OK" : "MISSED");
}

// The program to measure, as scripts/bench.sh names it; empty, said on stderr, when it does not.
inline QString programToMeasure()
{
    const QString program = qEnvironmentVariable("TESSALY_BINARY");
    if (program.isEmpty())
        std::fprintf(stderr, "TESSALY_BINARY names the program to measure (scripts/bench.sh sets it)\n");
    return program;
}

} // namespace bench
