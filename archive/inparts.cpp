#include "archive/inparts.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// A part smaller than this costs more to start than it saves.
constexpr qsizetype kLeastPerPart = 4096;
constexpr int kMostParts = 4;
} // namespace

int PartsFor(qsizetype count) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::clamp<qsizetype>(count / kLeastPerPart, 1, std::min(cores, kMostParts)));
}

void RunInParts(int parts, qsizetype count,
                const std::function<void(int part, qsizetype begin, qsizetype end)>& work) {
    parts = std::max(parts, 1);
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto runPart = [&](int part) {
        try {
            work(part, count * part / parts, count * (part + 1) / parts);
        } catch (...) {
            const std::lock_guard<std::mutex> held(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    // A part whose thread the system cannot start runs here after the first; the threads started
    // are waited for whatever happens.
    std::vector<int> leftOver;
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<size_t>(parts - 1));
        for (int part = 1; part < parts; ++part) {
            try {
                helpers.emplace_back(runPart, part);
            } catch (const std::system_error&) {
                leftOver.push_back(part);
            }
        }
        runPart(0);
        for (int part : leftOver)
            runPart(part);
    }
    if (failure)
        std::rethrow_exception(failure);
}
