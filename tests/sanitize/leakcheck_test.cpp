// The leak check sees leaks made in the program's callbacks: a leak in each kind of callback
// that the toolkit calls from its event loop is reported, with the stack that leads to it
// through the toolkit, under the suite's options and suppression file.
#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct LeakCase {
    const char* kind;      // leaking_callbacks' argument
    const char* function;  // where the block is allocated
    const char* library;   // that the leak's stack passes through on its way from the loop
};

void PrintTo(const LeakCase& leak, std::ostream* out) {
    *out << leak.kind;
}

// One case for each kind of callback.
const LeakCase kCases[] = {
    {"signal", "LeakInSignalCallback", "libgobject-2.0.so"},
    {"event", "LeakInEventHandler", "libgtk-3.so"},
};

// The report's stack of a direct leak allocated in `function`, "" when none is reported.
std::string LeakStack(const std::string& report, const std::string& function) {
    for (size_t start = report.find("Direct leak of "); start != std::string::npos;
         start = report.find("Direct leak of ", start + 1)) {
        const size_t end = report.find("\n\n", start);
        const std::string stack =
            report.substr(start, end == std::string::npos ? end : end - start);
        if (stack.find(function) != std::string::npos) {
            return stack;
        }
    }
    return "";
}

class LeakCheck : public testing::TestWithParam<LeakCase> {};

TEST_P(LeakCheck, ReportsALeakMadeInACallback) {
    const char* options = std::getenv("LSAN_OPTIONS");
    ASSERT_TRUE(options != nullptr &&
                std::string(options).find("suppressions=" BROLAVEK_LEAK_SUPPRESSIONS) !=
                    std::string::npos)
        << "run through scripts/sanitize.sh, whose options name " BROLAVEK_LEAK_SUPPRESSIONS;

    const LeakCase& leak = GetParam();
    char* argv[] = {const_cast<char*>(LEAKING_CALLBACKS), const_cast<char*>(leak.kind), nullptr};
    // Without the accessibility bridge, as the window tests run.
    gchar** environment = g_environ_setenv(g_get_environ(), "NO_AT_BRIDGE", "1", TRUE);
    gchar* output = nullptr;
    gchar* errors = nullptr;
    gint status = 0;
    GError* error = nullptr;
    const bool ran = g_spawn_sync(nullptr, argv, environment, G_SPAWN_DEFAULT, nullptr, nullptr,
                                  &output, &errors, &status, &error);
    g_strfreev(environment);
    ASSERT_TRUE(ran) << error->message;
    const std::string report = errors;
    g_free(output);
    g_free(errors);

    EXPECT_FALSE(g_spawn_check_wait_status(status, nullptr)) << "a leak fails the run";
    const std::string stack = LeakStack(report, leak.function);
    ASSERT_FALSE(stack.empty()) << "no leak in " << leak.function << " reported:\n" << report;
    EXPECT_NE(stack.find(leak.library), std::string::npos) << stack;
}

INSTANTIATE_TEST_SUITE_P(Callbacks, LeakCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LeakCase>& row) {
                             return std::string(row.param.kind);
                         });

}  // namespace
