// Start-up as a user sees it: from starting the program to its login window on screen, against a
// bare Qt window with one password field started the same way in the same run. Both are small
// programs built beside this one (startup_login runs the program's own start-up, startup_bare the
// bare window); each is started afresh many times, in turns, headless, and timed from the spawn
// to the moment its window's first expose has been painted. The figures are medians; the aim is
// the program within 1.5 times the bare window.

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultRounds = 31;

// Milliseconds from spawning the program to its line on standard output; negative on a failure.
double timeToWindow(const QByteArray& program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // The offscreen platform's notes would only clutter the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* arguments[] = {const_cast<char*>(program.constData()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, arguments, environ);
    close(pipeEnds[1]);
    char line[16];
    const ssize_t got = spawned == 0 ? read(pipeEnds[0], line, sizeof line) : -1;
    const auto end = std::chrono::steady_clock::now();

    close(pipeEnds[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void report(const char* what, const std::vector<double>& times) {
    std::printf("%-36s median %7.1f ms  (min %7.1f, max %7.1f)\n", what, median(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const QDir folder(QCoreApplication::applicationDirPath());
    const QByteArray login = QFile::encodeName(folder.filePath(QStringLiteral("startup_login")));
    const QByteArray bare = QFile::encodeName(folder.filePath(QStringLiteral("startup_bare")));

    // One start of each first, unmeasured, so that both find their libraries in the disk cache.
    if (timeToWindow(login) < 0 || timeToWindow(bare) < 0) {
        std::fprintf(stderr, "the start-up programs did not show their windows\n");
        return 1;
    }
    std::vector<double> loginTimes, bareTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        // In turns, so that a busy moment of the machine weighs on both alike.
        const double a = timeToWindow(login);
        const double b = timeToWindow(bare);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "a start-up program failed\n");
            return 1;
        }
        loginTimes.push_back(a);
        bareTimes.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("%d starts of each, headless\n", rounds);
    report("login window (TfrmPassword)", loginTimes);
    report("bare window with a password field", bareTimes);
    std::printf("%-36s %5.2f x (median of the rounds' ratios %5.2f x)\n", "login / bare window",
                median(loginTimes) / median(bareTimes), median(ratios));
    return 0;
}
