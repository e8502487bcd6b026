/* The checks of the plain C hosts: each failed check is told on stderr with its file and line
 * and counted in g_failures, which the host's exit status reports. */
#ifndef HOST_CHECKS_H
#define HOST_CHECKS_H

#include <stdio.h>

static int g_failures = 0;

static void expectEqual(const char* what, long actual, long expected, const char* file, int line)
{
    if (actual != expected) {
        fprintf(stderr, "%s:%d: %s is %ld, expected %ld\n", file, line, what, actual, expected);
        ++g_failures;
    }
}

static void expectTrue(const char* what, int holds, const char* file, int line)
{
    if (!holds) {
        fprintf(stderr, "%s:%d: %s does not hold\n", file, line, what);
        ++g_failures;
    }
}

#define EXPECT_EQ(actual, expected) expectEqual(#actual, (long)(actual), (long)(expected), __FILE__, __LINE__)
#define EXPECT_TRUE(condition) expectTrue(#condition, (condition) != 0, __FILE__, __LINE__)

#endif /* HOST_CHECKS_H */
